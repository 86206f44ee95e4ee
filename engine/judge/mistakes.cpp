#include "judge/mistakes.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <set>

#include "judge/differences.h"
#include "run/runner.h"

namespace runner {

bool reproduces(const Case& c, const Result& mistake, const Result& learner) {
    const Case asMistake{.out = mistake.out, .anyNonFiniteSpelling = c.anyNonFiniteSpelling};
    return expectedStdout(asMistake, learner) == learner.out &&
           mistake.ending() == learner.ending() && mistake.files == learner.files;
}

std::vector<Explanation> rank(const std::vector<std::vector<bool>>& reproduced,
                              const std::vector<bool>& failing) {
    std::vector<Explanation> all;
    for (std::size_t e = 0; e < reproduced.size(); ++e) {
        Explanation x{.entry = e};
        for (std::size_t c = 0; c < failing.size() && c < reproduced[e].size(); ++c) {
            if (failing[c] && reproduced[e][c]) x.explained.push_back(c);
            if (!failing[c] && !reproduced[e][c]) ++x.broken;
        }
        // A mistake that would break more of the passing cases than it explains failing ones
        // is not the learner's: the runs are a coincidence.
        if (!x.explained.empty() && x.broken < x.explained.size()) all.push_back(std::move(x));
    }
    std::vector<Explanation> chosen;
    std::set<std::size_t> covered;
    for (;;) {
        // Of the entries that explain a failing case not yet explained, the one that reproduces
        // the most of the learner's cases (the failing ones it explains, the passing ones it
        // passes too), then the one that explains the most not yet explained; the catalogue's
        // order decides between equals.
        const auto fresh = [&](const Explanation& x) {
            return std::count_if(x.explained.begin(), x.explained.end(),
                                 [&](std::size_t c) { return !covered.contains(c); });
        };
        const auto kept = [](const Explanation& x) {
            return static_cast<long>(x.explained.size()) - static_cast<long>(x.broken);
        };
        const Explanation* best = nullptr;
        for (const Explanation& x : all) {
            if (fresh(x) == 0) continue;
            if (best == nullptr || kept(x) > kept(*best) ||
                (kept(x) == kept(*best) && fresh(x) > fresh(*best)))
                best = &x;
        }
        if (best == nullptr) break;
        covered.insert(best->explained.begin(), best->explained.end());
        Explanation named = *best;
        for (const Explanation& x : all) {
            if (x.entry != best->entry && x.explained == best->explained &&
                x.broken == best->broken)
                named.alike.push_back(x.entry);
        }
        chosen.push_back(std::move(named));
    }
    return chosen;
}

std::string mistakeHint(const Catalogue& catalogue, const Explanation& e, std::size_t failing,
                        Language language) {
    const auto words = [&](std::size_t entry) {
        const Mistake& m = catalogue.at(entry);
        std::string text = m.says;
        for (const auto& [l, fix] : m.fixes) {
            if (l == language) text += " " + fix;
        }
        return text;
    };
    std::string text = words(e.entry);
    for (const std::size_t other : e.alike) text += "\nOr: " + words(other);
    const auto cases = [](std::size_t n) {
        return std::to_string(n) + (n == 1 ? " case" : " cases");
    };
    text +=
        e.alike.empty()
            ? "\nThe program prints exactly what ours prints with this one mistake, in "
            : "\nThe program prints exactly what ours prints with any one of these mistakes, in ";
    if (failing == 1) {
        text += "the failing case";
    } else if (e.explained.size() == failing) {
        text += "all " + std::to_string(failing) + " failing cases";
    } else {
        text += std::to_string(e.explained.size()) + " of the " + std::to_string(failing) +
                " failing cases";
    }
    if (e.broken > 0) {
        text += ", though ours with it would also fail " + cases(e.broken) +
                " that this program passes";
    }
    return text + ".";
}

std::vector<std::string> mistakeNames(const Catalogue& catalogue, const Explanation& e) {
    std::vector<std::string> names = {catalogue.at(e.entry).name};
    for (const std::size_t other : e.alike) names.push_back(catalogue.at(other).name);
    return names;
}

std::shared_ptr<const Result> MistakeRuns::of(std::size_t entry, const Case& c) {
    std::string key = std::to_string(entry) + '\n' + std::to_string(static_cast<int>(c.kind)) +
                      '\n' + c.name + '\n';
    // A random input has no name of its own: its bytes are what it is.
    if (c.kind == Kind::random) {
        key += std::to_string(c.input.size()) + '\n' + c.input;
        for (const Entry& f : c.files) key += '\n' + f.name + '\n' + f.content;
    }
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = runs_.find(key); found != runs_.end()) return found->second;
    }
    Options options = optionsFor(c, base_);
    options.sandbox = false;
    options.unprivileged = false;
    options.folder.clear();
    // A mistake that loops for ever shows it in a few seconds as well as in ten.
    options.timeout = std::min(options.timeout, std::chrono::milliseconds(3000));
    auto result = std::make_shared<const Result>(
        run({program_, std::to_string(entry)}, c.input, c.files, options));
    const std::lock_guard lock(mutex_);
    return runs_.try_emplace(key, std::move(result)).first->second;
}

std::vector<Explanation> diagnose(const Catalogue& catalogue, MistakeRuns& runs,
                                  const std::vector<LearnerCase>& cases) {
    std::vector<bool> failing;
    for (const LearnerCase& c : cases) failing.push_back(c.failed);
    if (std::find(failing.begin(), failing.end(), true) == failing.end()) return {};
    // Each entry on its own thread: the runs are of small programs, and each waits on its own.
    std::vector<std::future<std::vector<bool>>> rows;
    for (std::size_t e = 0; e < catalogue.size(); ++e) {
        rows.push_back(std::async(std::launch::async, [&, e] {
            std::vector<bool> row(cases.size(), false);
            bool any = false;
            for (std::size_t i = 0; i < cases.size(); ++i) {
                if (!cases[i].failed) continue;
                // The mistake fails the case too: a failure on stderr alone, which reproducing
                // leaves out, is explained by no mistake.
                const Result& mistake = *runs.of(e, *cases[i].c);
                row[i] = reproduces(*cases[i].c, mistake, *cases[i].actual) &&
                         !differencesOf(*cases[i].c, mistake).empty();
                any = any || row[i];
            }
            if (!any) return row;
            for (std::size_t i = 0; i < cases.size(); ++i) {
                if (!cases[i].failed)
                    row[i] = differencesOf(*cases[i].c, *runs.of(e, *cases[i].c)).empty();
            }
            return row;
        }));
    }
    std::vector<std::vector<bool>> reproduced;
    for (auto& row : rows) reproduced.push_back(row.get());
    return rank(reproduced, failing);
}

}  // namespace runner
