/*
 * Turns learners' records into pass counts per program and case and learner counts per kind of
 * mistake, then prints them. Summarising makes two passes: one over the programs asked for,
 * matching records by name, and one over all the learners' failures, whatever their program. The
 * text function only reads the finished summary and relies on the order it was given there.
 */
#include "summary.h"

#include <algorithm>
#include <map>
#include <set>

namespace checker {

ClassSummary summariseClass(const std::vector<const LearnerRecord*>& learners,
                            const std::vector<std::string>& programs) {
    ClassSummary summary{.learners = static_cast<int>(learners.size())};
    for (const std::string& name : programs) {
        // The reference stays valid for this round only: the next emplace_back may move the
        // vector's elements.
        ClassSummary::Program& program = summary.programs.emplace_back(ClassSummary::Program{name});
        for (const LearnerRecord* l : learners) {
            for (const ProgramRecord& p : l->programs) {
                if (p.program != name || !p.checked()) continue;
                ++program.checked;
                // Stays true for a checked program without cases, which therefore counts as whole.
                bool all = true;
                for (const CaseRecord& c : p.cases) {
                    // Cases are matched by name, so the list follows the order of first
                    // appearance, and a case that only some learners ran has a smaller ran than
                    // the program's checked.
                    auto at =
                        std::find_if(program.cases.begin(), program.cases.end(),
                                     [&](const ClassSummary::Case& e) { return e.name == c.name; });
                    // The insert may reallocate, so its returned iterator replaces the old one
                    // before the counts go up.
                    if (at == program.cases.end())
                        at = program.cases.insert(program.cases.end(), {c.name, c.kind});
                    ++at->ran;
                    if (c.passed()) ++at->passed;
                    all = all && c.passed();
                }
                if (all) ++program.whole;
            }
        }
    }

    struct Count {
        int learners = 0;
        std::map<std::string, int> seenIn;
    };
    std::map<std::string, Count> counts;  // by name, so that alike counts stay in that order
    for (const LearnerRecord* l : learners) {
        std::set<std::string> made;
        for (const ProgramRecord& p : l->programs) {
            for (const CaseRecord& c : p.cases) {
                // A failure whose hint names no mistake still lowers the pass rates above but adds
                // nothing here.
                if (c.passed() || c.mistakes.empty()) continue;
                const std::string& main = c.mistakes.front();
                // Counts failures, while the set counts the learner once: two failing cases with
                // the same main mistake add two here and one to learners.
                ++counts[main].seenIn[p.program + ": " + c.name];
                made.insert(main);
            }
        }
        for (const std::string& kind : made) ++counts[kind].learners;
    }
    for (const auto& [name, count] : counts) {
        ClassSummary::Mistake m{.name = name, .learners = count.learners};
        m.seenIn.assign(count.seenIn.begin(), count.seenIn.end());
        // The map hands the places over sorted by name, and the stable sort keeps that order among
        // equal counts.
        std::stable_sort(m.seenIn.begin(), m.seenIn.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        summary.mistakes.push_back(std::move(m));
    }
    std::stable_sort(summary.mistakes.begin(), summary.mistakes.end(),
                     [](const auto& a, const auto& b) { return a.learners > b.learners; });
    return summary;
}

ClassSummary summariseClass(const std::vector<LearnerRecord>& learners,
                            const std::vector<std::string>& programs) {
    std::vector<const LearnerRecord*> each;
    // The pointers are needed only during the call; the summary holds copies of the names.
    for (const LearnerRecord& l : learners) each.push_back(&l);
    return summariseClass(each, programs);
}

std::string classSummaryText(const ClassSummary& summary) {
    std::string text = "class summary: " + std::to_string(summary.learners) + " learners\n";
    for (const ClassSummary::Program& p : summary.programs) {
        if (p.checked == 0) {
            text += "  " + p.program + ": in no learner's folder\n";
            continue;
        }
        text += "  " + p.program + ": " + std::to_string(p.whole) + " of " +
                std::to_string(p.checked) + " learners pass every case";
        // Learners without a record of the program count here too: with 6 learners and 4 checked
        // it says "(2 not checked)".
        if (p.checked < summary.learners)
            text += " (" + std::to_string(summary.learners - p.checked) + " not checked)";
        text += "\n";
        for (const ClassSummary::Case& c : p.cases) {
            // Cases that every learner who ran them passes are left out.
            if (c.passed < c.ran)
                text += "    " + c.name + ": " + std::to_string(c.passed) + " of " +
                        std::to_string(c.ran) + "\n";
        }
    }
    if (!summary.mistakes.empty()) text += "mistakes, by the number of learners who made them:\n";
    for (const ClassSummary::Mistake& m : summary.mistakes)
        text += "  " + std::to_string(m.learners) + "  " + m.name + "\n";
    return text;
}

}  // namespace checker
