// The HTML report as a reader sees it: pages made from hand-made records, opened in a real
// headless Chromium (found as CHROMIUM, or as chromium or chromium-browser on PATH; skipped
// where there is none), and read back from the DOM after the page has loaded and from a
// screenshot.
#include "html.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using checker::CaseRecord;
using checker::CaseStatus;
using checker::LearnerRecord;
using checker::ProgramRecord;
using checker::Reveal;
using checker::shown;

// ---- The records: a class with a pass, a failure with a blank and a tab in its output, a
// crash whose output holds a script, a program missing and one that does not build, and
// learners shown at each Reveal level.

CaseRecord passedCase(const std::string& name) {
    return {.name = name, .seconds = 0.01, .rerun = "./check --case " + name + " twoNumbers x"};
}

// A case that failed, holding what `reveal` lets a learner see.
CaseRecord failedCase(Reveal reveal) {
    CaseRecord c{.name = "product_typed_first",
                 .status = CaseStatus::failed,
                 .hint = "A tab stands where a blank belongs, and a blank ends line 1.",
                 .mistakes = {"blank-for-tab", "trailing-blank"},
                 .ending = "exit status 0",
                 .expectedEnding = "exit status 0",
                 .rerun = "./check --case product_typed_first twoNumbers -- python3 t.py"};
    if (reveal == Reveal::kind) return c;
    c.where = "stdout, line 1, column 6";
    c.difference =
        "differs in: stdout\nexpected: num1= 3.000000\\n\nactual:   num1=\\t3.000000\\s\\n";
    if (reveal == Reveal::difference) return c;
    c.report = "the whole text report\nfiles: none";
    c.input = shown("3 4\n");
    c.expectedOut = shown("num1= 3.000000\n");
    c.actualOut = shown("num1=\t3.000000 \n");
    c.inputFiles = {{"scores.txt", shown("90 80\n")}};
    return c;
}

CaseRecord crashedCase() {
    return {.name = "negative_value",
            .status = CaseStatus::error,
            .hint = "The program was killed by a signal: it crashed.",
            .mistakes = {"crash"},
            .ending = "killed by signal 11 (Segmentation fault)",
            .expectedEnding = "exit status 0",
            .rerun = "./check --case negative_value digitStats x",
            .report = "report",
            .input = shown("-5\n"),
            .expectedOut = shown("Enter a value: 5 has 1 digit\n"),
            .actualOut = shown("Enter a value: <script>document.title='taken'</script>\n"),
            .actualErr = shown(std::string("\x1b[31m\0\xff", 7))};
}

ProgramRecord program(const std::string& name, std::vector<CaseRecord> cases) {
    ProgramRecord p{.program = name, .command = "/home/x/" + name, .cases = std::move(cases)};
    for (const CaseRecord& c : p.cases) p.maxScore += c.counted ? c.points : 0;
    return p;
}

ProgramRecord absent(const std::string& name, const std::string& why, int maxScore,
                     const std::string& log = "") {
    return {.program = name,
            .notChecked = checker::NotChecked::named(why),
            .buildLog = log,
            .maxScore = maxScore};
}

LearnerRecord learnerAt(const std::string& name, Reveal reveal) {
    return {.learner = name,
            .programs = {program("twoNumbers", {passedCase("zero_product"), failedCase(reveal),
                                                passedCase("all_zero")}),
                         absent("digitStats", "missing", 2)}};
}

std::vector<LearnerRecord> aClass() {
    return {
        {.learner = "ada",
         .programs = {program("twoNumbers",
                              {passedCase("zero_product"), passedCase("product_typed_first"),
                               passedCase("all_zero")}),
                      program("digitStats",
                              {passedCase("one_digit"), passedCase("negative_value")})}},
        {.learner = "bob",
         .programs = {program("twoNumbers", {passedCase("zero_product"), failedCase(Reveal::full),
                                             passedCase("all_zero")}),
                      program("digitStats", {passedCase("one_digit"), crashedCase()})}},
        {.learner = "cy <b>",
         .programs = {absent("twoNumbers", "missing", 3),
                      absent("digitStats", "does not build", 2,
                             "digitStats.c:3: error: expected ';' before <return>")}},
        learnerAt("dee", Reveal::difference),
        learnerAt("eve", Reveal::kind),
    };
}

const std::vector<std::string> columns = {"twoNumbers", "digitStats"};

// ---- The browser.

std::string browserPath() {
    if (const char* set = std::getenv("CHROMIUM"); set != nullptr && *set != '\0') return set;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path == nullptr ? "" : path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    return "";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder for one test's pages, the browser's profile and its output.
struct Scratch : checker::testing::TempFolder {
    Scratch() : TempFolder("checker-html", false) {}
};

// Runs the browser headless on `url` with `extra` options in a profile of its own; returns
// what it printed on stdout. Fails the test when it does not end within a minute or fails.
std::string runBrowser(const std::string& browser, const Scratch& scratch,
                       const std::vector<std::string>& extra, const std::string& url) {
    static int runs = 0;
    const fs::path profile = scratch.path() / ("profile" + std::to_string(++runs));
    const fs::path out = scratch.path() / "stdout", err = scratch.path() / "stderr";
    std::vector<std::string> args = {browser,
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile.string()};
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(url);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        ::setpgid(0, 0);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int n = ::open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || n < 0) ::_exit(126);
        ::dup2(n, 0), ::dup2(o, 1), ::dup2(e, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool ended = false;
    while (!ended) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            ended = true;
        } else if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "the browser did not end within 60 s";
            return "";
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ::kill(-pid, SIGKILL);  // whatever of its own it left behind
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the browser ended with status " << status << ":\n"
        << readFile(err);
    return readFile(out);
}

// Collects, once the page has loaded, what a reader sees, as name=value pairs (values
// percent-encoded) in the attribute data-v of an element #probe that --dump-dom prints.
constexpr const char* probe = R"(<script>
addEventListener('load', function () {
  var out = [];
  function put(k, v) { out.push(k + '=' + encodeURIComponent(String(v))); }
  function flat(e) { return e.innerText.replace(/\s+/g, ' ').trim(); }
  function rows(sel, key) {
    document.querySelectorAll(sel + ' tbody tr').forEach(function (r, i) {
      put(key + i, [].map.call(r.cells, flat).join(' | ').trim());
    });
  }
  rows('table.class', 'class');
  rows('table.mistakes', 'mistake');
  rows('table.rates', 'rate');
  document.querySelectorAll('details.learner').forEach(function (d) {
    put(d.id + '.open', d.open);
    put(d.id + '.shown', d.querySelector('section, p').checkVisibility());
  });
  document.querySelectorAll('article.case').forEach(function (a) {
    put(a.id, flat(a));
    put(a.id + '.shown', a.checkVisibility());
    put(a.id + '.pre', a.querySelectorAll('pre').length);
    ['expected', 'actual'].forEach(function (side) {
      var s = a.querySelector('.side.' + side);
      if (!s) return;
      put(a.id + '.' + side, s.querySelector('pre').innerText);
      put(a.id + '.' + side + '.marks',
          [].map.call(s.querySelectorAll('mark'), function (m) { return m.innerText; }).join('|'));
    });
  });
  document.querySelectorAll('article.case').forEach(function (a) {
    var stdin = a.querySelector('.side.stdin');
    if (!stdin) return;
    put(a.id + '.given', [].map.call(stdin.parentElement.children, function (s) {
      return flat(s.querySelector('h1,h2,h3,h4,h5,h6')) + ': ' + s.querySelector('pre').innerText;
    }).join(' | '));
  });
  document.querySelectorAll('.passed').forEach(function (d) {
    var folded = d.tagName === 'DETAILS';
    put((d.closest('section') || d.closest('details.learner')).id + '.passed', (folded ? d.querySelector('summary') : d).textContent.replace(/\s+/g, ' ').trim() +
        (folded ? ' | open ' + d.open + ' | items shown ' + d.querySelector('li').checkVisibility()
                : ' | not listed'));
  });
  document.querySelectorAll('details.everyone').forEach(function (d, i) {
    put('everyone' + i, flat(d.querySelector('summary')) + ' | open ' + d.open + ' | ' +
        d.querySelector('p').textContent);
  });
  document.querySelectorAll('p.alike').forEach(function (p) {
    put(p.closest('article').id + '.alike', flat(p));
  });
  put('headings', [].map.call(document.querySelectorAll('h1,h2,h3,h4,h5,h6'), function (h) {
    return h.tagName[1];
  }).join(''));
  put('scripts', document.scripts.length);
  put('title', document.title);
  put('overflow', document.documentElement.scrollWidth - document.documentElement.clientWidth);
  put('text', flat(document.body));
  // Last, with every fold open: each text's colour and the background it stands on (the
  // first one that is not transparent, from the element out), and an underline's colour.
  document.querySelectorAll('details').forEach(function (d) { d.open = true; });
  function background(e) {
    for (; e; e = e.parentElement) {
      var b = getComputedStyle(e).backgroundColor;
      if (b !== 'rgba(0, 0, 0, 0)' && b !== 'transparent') return b;
    }
    return 'rgb(255, 255, 255)';
  }
  var colours = {};
  document.querySelectorAll('body *').forEach(function (e) {
    if (e.tagName === 'SCRIPT' || e.tagName === 'STYLE') return;
    var text = [].some.call(e.childNodes, function (n) {
      return n.nodeType === 3 && n.data.trim() !== '';
    });
    if (!text) return;
    var s = getComputedStyle(e), b = background(e);
    var what = e.tagName.toLowerCase() + (e.className ? '.' + e.className : '');
    colours[s.color + '/' + b] = what;
    if (s.textDecorationLine !== 'none') colours[s.textDecorationColor + '/' + b] = what + ' line';
  });
  Object.keys(colours).forEach(function (k, i) { put('colour' + i, k + '/' + colours[k]); });
  document.body.insertAdjacentHTML('beforeend',
      '<p id="probe" data-v="' + out.join(' ') + '"></p>');
});
</script>
)";

std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The page written to a file with the probe added, opened at `fragment`; what the probe saw.
std::map<std::string, std::string> seen(const std::string& browser, const Scratch& scratch,
                                        std::string page, const std::string& fragment = "",
                                        const std::string& windowSize = "1200,1000") {
    const std::size_t end = page.rfind("</body>");
    if (end == std::string::npos) {
        ADD_FAILURE() << "no </body>";
        return {};
    }
    page.insert(end, probe);
    const fs::path file = scratch.path() / "page.html";
    std::ofstream(file, std::ios::binary) << page;
    const std::string dom =
        runBrowser(browser, scratch, {"--window-size=" + windowSize, "--dump-dom"},
                   "file://" + file.string() + fragment);
    const std::string marker = "id=\"probe\" data-v=\"";
    const std::size_t at = dom.rfind(marker);  // the element, after the script that made it
    if (at == std::string::npos) {
        ADD_FAILURE() << "the probe did not run; the DOM:\n" << dom.substr(0, 2000);
        return {};
    }
    const std::size_t from = at + marker.size();
    std::stringstream pairs(dom.substr(from, dom.find('"', from) - from));
    std::map<std::string, std::string> facts;
    for (std::string pair; pairs >> pair;) {
        const std::size_t eq = pair.find('=');
        facts[pair.substr(0, eq)] = percentDecoded(pair.substr(eq + 1));
    }
    return facts;
}

// Where the levels of a page's headings, in the order of the page, first skip one (h2 to h4),
// or nothing when the page starts at h1 and never does.
std::string headingJump(const std::string& levels) {
    if (levels.empty() || levels[0] != '1') return "the page starts at h" + levels.substr(0, 1);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i] > levels[i - 1] + 1) {
            return "heading " + std::to_string(i + 1) + ": h" + levels[i - 1] + " to h" + levels[i];
        }
    }
    return "";
}

// The WCAG contrast ratio of two colours as the browser gives them: "rgb(r, g, b)"; 0 for a
// colour that is not opaque.
double contrast(const std::string& a, const std::string& b) {
    const auto luminance = [](const std::string& colour, double& l) {
        unsigned r = 0, g = 0, bl = 0;
        if (std::sscanf(colour.c_str(), "rgb(%u, %u, %u)", &r, &g, &bl) != 3) return false;
        const auto linear = [](unsigned v) {
            const double c = v / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        l = 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(bl);
        return true;
    };
    double x = 0, y = 0;
    if (!luminance(a, x) || !luminance(b, y)) return 0;
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

#define NEED_BROWSER(name)                  \
    const std::string name = browserPath(); \
    if (name.empty()) GTEST_SKIP() << "no browser: set CHROMIUM or put chromium on PATH"

TEST(HtmlInBrowser, ClassPageAsSeen) {
    NEED_BROWSER(browser);
    Scratch scratch;
    // Opened at bob's row's link, on a window as narrow as a phone.
    auto f = seen(browser, scratch, checker::classPage(aClass(), columns), "#learner-2", "360,800");

    // The table: one row per learner, the total first, then the points with a mark in each
    // program's cell.
    EXPECT_EQ(f["class0"], "ada | \u2713 5/5 100% | \u2713 3/3 | \u2713 2/2");
    EXPECT_EQ(f["class1"], "bob | \u00bd 3/5 60% | \u00bd 2/3 | \u00bd 1/2");
    EXPECT_EQ(f["class2"],
              "cy <b> | \u2717 0/5 0% | \u2717 0/3 missing | \u2717 0/2 does not build");
    EXPECT_EQ(f["class3"], "dee | \u00bd 2/5 40% | \u00bd 2/3 | \u2717 0/2 missing");
    EXPECT_EQ(f["class4"], "eve | \u00bd 2/5 40% | \u00bd 2/3 | \u2717 0/2 missing");
    EXPECT_EQ(f.count("class5"), 0u);

    // Per case not everyone passes, the learners whose program was checked; the cases that
    // everyone passes in one folded line.
    EXPECT_EQ(f["rate0"], "product_typed_first | defined | 1 of 4 (25%) |");
    EXPECT_EQ(f["rate1"], "negative_value | defined | 1 of 2 (50%) |");
    EXPECT_EQ(f.count("rate2"), 0u);
    EXPECT_EQ(f["everyone0"],
              "\u2713 2 cases passed by every learner checked | open false | zero_product, "
              "all_zero");
    EXPECT_EQ(f["everyone1"],
              "\u2713 1 case passed by every learner checked | open false | one_digit");
    EXPECT_EQ(f.count("everyone2"), 0u);
    // The learners who made each kind of mistake as a failure's main one, most frequent first:
    // trailing-blank, never a main mistake, is not among them.
    EXPECT_EQ(f["mistake0"], "blank-for-tab | 3 (60%) | twoNumbers: product_typed_first (3)");
    EXPECT_EQ(f["mistake1"], "crash | 1 (20%) | digitStats: negative_value (1)");
    EXPECT_EQ(f.count("mistake2"), 0u);

    // The link opened bob's report and no other.
    EXPECT_EQ(f["learner-2.open"], "true");
    EXPECT_EQ(f["learner-2.shown"], "true");
    for (const char* other : {"learner-1", "learner-3", "learner-4", "learner-5"}) {
        EXPECT_EQ(f[std::string(other) + ".open"], "false") << other;
        EXPECT_EQ(f[std::string(other) + ".shown"], "false") << other;
    }
    EXPECT_EQ(f["l2-p1-c2.shown"], "true");
    EXPECT_EQ(f["l4-p1-c2.shown"], "false");

    // bob's failure, blanks and tabs visible, the differing characters marked on each side.
    EXPECT_EQ(f["l2-p1-c2.expected"], "num1=\u00b73.000000\u21b5\n");
    EXPECT_EQ(f["l2-p1-c2.actual"], "num1=\u21923.000000\u00b7\u21b5\n");
    EXPECT_EQ(f["l2-p1-c2.expected.marks"], "\u00b7");
    EXPECT_EQ(f["l2-p1-c2.actual.marks"], "\u2192|\u00b7");
    // The crash: the output's script is text, never run; control bytes and a byte that is not
    // UTF-8 shown as glyphs; the missing line feed marked on the expected side.
    EXPECT_EQ(f["l2-p2-c2.actual"],
              "Enter\u00b7a\u00b7value:\u00b7<script>document.title='taken'</script>\u21b5\n");
    // Texts with little in common are marked as a whole, not as scattered characters.
    EXPECT_EQ(f["l2-p2-c2.expected.marks"], "5\u00b7has\u00b71\u00b7digit");
    EXPECT_EQ(f["l2-p2-c2.actual.marks"], "<script>document.title='taken'</script>");
    EXPECT_EQ(f["scripts"], "2");  // the page's own and the probe
    EXPECT_EQ(f["title"], "Class report: 5 learners");
    EXPECT_NE(f["l2-p2-c2"].find("actual stderr \\x1B[31m\\0\\xFF"), std::string::npos)
        << f["l2-p2-c2"];
    EXPECT_NE(f["l2-p2-c2"].find("Ended: killed by signal 11 (Segmentation fault); expected: "
                                 "exit status 0"),
              std::string::npos);

    // A learner's passed cases are counted, not listed; a file program's input stands beside
    // its stdin.
    // A learner's programs that pass every case are named in one line.
    EXPECT_EQ(f["learner-1.passed"],
              "\u2713 Every case passed: twoNumbers, digitStats. | not listed");
    EXPECT_EQ(f.count("l1-p1.passed"), 0u);
    EXPECT_EQ(f["l2-p1.passed"], "\u2713 2 cases passed | not listed");
    EXPECT_EQ(f["l2-p2.passed"], "\u2713 1 case passed | not listed");
    EXPECT_EQ(f["l2-p1-c2.given"],
              "stdin: 3\u00b74\u21b5\n | input file scores.txt: 90\u00b780\u21b5\n");
    EXPECT_EQ(headingJump(f["headings"]), "") << f["headings"];

    // Nothing sticks out sideways on a phone: wide tables scroll within the page.
    EXPECT_EQ(f["overflow"], "0");
}

// A learner's page at each level shows exactly what the record holds.
class LearnerInBrowser : public testing::TestWithParam<Reveal> {};

TEST_P(LearnerInBrowser, ShowsWhatTheLevelHolds) {
    NEED_BROWSER(browser);
    Scratch scratch;
    auto f = seen(browser, scratch, checker::learnerPage(learnerAt("dee", GetParam())));
    const std::string failure = f["p1-c2"];
    EXPECT_EQ(f["title"], "Check report: dee");
    EXPECT_EQ(headingJump(f["headings"]), "") << f["headings"];
    // At every level: the name, the hint, the ending and the rerun command.
    for (const char* part :
         {"\u2717 product_typed_first (defined, failed, 1 point)",
          "Hint: A tab stands where a blank belongs, and a blank ends line 1.",
          "Ended: exit status 0; expected: exit status 0",
          "Rerun this case: ./check --case product_typed_first twoNumbers -- python3 t.py"}) {
        EXPECT_NE(failure.find(part), std::string::npos) << part << "\nin: " << failure;
    }
    EXPECT_NE(f["text"].find("digitStats \u2717 0 of 2 points Not checked: missing."),
              std::string::npos)
        << f["text"];
    EXPECT_EQ(f["p1.passed"], "\u2713 2 cases passed | open false | items shown false");
    switch (GetParam()) {
    case Reveal::kind:
        EXPECT_EQ(f["p1-c2.pre"], "0");
        EXPECT_EQ(failure.find("First difference"), std::string::npos);
        break;
    case Reveal::difference:
        EXPECT_EQ(f["p1-c2.pre"], "1");
        EXPECT_NE(failure.find("First difference: stdout, line 1, column 6 differs in: stdout "
                               "expected: num1= 3.000000\\n actual: num1=\\t3.000000\\s\\n"),
                  std::string::npos)
            << failure;
        EXPECT_EQ(f.count("p1-c2.expected"), 0u);
        break;
    case Reveal::full:
        EXPECT_EQ(f["p1-c2.given"],
                  "stdin: 3\u00b74\u21b5\n | input file scores.txt: 90\u00b780\u21b5\n");
        EXPECT_EQ(f["p1-c2.expected.marks"], "\u00b7");
        EXPECT_EQ(f["p1-c2.actual.marks"], "\u2192|\u00b7");
        // The text report is folded.
        EXPECT_EQ(failure.find("the whole text report"), std::string::npos);
        break;
    }
}

std::string levelName(const testing::TestParamInfo<Reveal>& level) {
    switch (level.param) {
    case Reveal::kind: return "kind";
    case Reveal::difference: return "difference";
    case Reveal::full: return "full";
    }
    return "full";
}

INSTANTIATE_TEST_SUITE_P(Levels, LearnerInBrowser,
                         testing::Values(Reveal::kind, Reveal::difference, Reveal::full),
                         levelName);

// The size a PNG file gives in its header.
std::pair<unsigned, unsigned> pngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        png.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    const auto word = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

TEST(HtmlInBrowser, ScreenshotIsNotBlank) {
    NEED_BROWSER(browser);
    Scratch scratch;
    const auto shot = [&](const std::string& page) {
        const fs::path file = scratch.path() / "shot.html", png = scratch.path() / "shot.png";
        std::ofstream(file, std::ios::binary) << page;
        runBrowser(browser, scratch,
                   {"--window-size=800,1000", "--hide-scrollbars", "--screenshot=" + png.string()},
                   "file://" + file.string());
        return readFile(png);
    };
    const std::string blank = shot("<!DOCTYPE html><html><body></body></html>");
    const std::string page = shot(checker::classPage(aClass(), columns));
    EXPECT_EQ(pngSize(blank), std::make_pair(800u, 1000u));
    EXPECT_EQ(pngSize(page), std::make_pair(800u, 1000u));
    // A blank page compresses to almost nothing; text, tables and colours do not.
    EXPECT_GT(page.size(), 5 * blank.size()) << page.size() << " against " << blank.size();
}

// Every text and underline the pages show, against the background it stands on, at a contrast
// of 4.5:1 at least: the marked characters of a difference and the glyphs inside them too.
TEST(HtmlInBrowser, EveryTextHasContrast) {
    NEED_BROWSER(browser);
    Scratch scratch;
    for (const std::string& page :
         {checker::classPage(aClass(), columns), checker::learnerPage(aClass()[1])}) {
        auto f = seen(browser, scratch, page);
        std::set<std::string> marks;
        for (int i = 0; f.count("colour" + std::to_string(i)) != 0; ++i) {
            std::stringstream pair(f["colour" + std::to_string(i)]);
            std::string text, ground, what;
            std::getline(pair, text, '/');
            std::getline(pair, ground, '/');
            std::getline(pair, what);
            EXPECT_GE(contrast(text, ground), 4.5) << what << ": " << text << " on " << ground;
            if (what.starts_with("mark") || ground == "rgb(255, 210, 74)") marks.insert(what);
        }
        // The marks and the glyphs inside them were among the colours measured.
        EXPECT_TRUE(marks.contains("mark")) << f["colour0"];
        EXPECT_TRUE(marks.contains("mark line"));
        EXPECT_TRUE(marks.contains("span.g"));
    }
}

// Without the browser: what the page holds whatever a program printed.

TEST(Html, TextIsEscaped) {
    EXPECT_EQ(checker::htmlText("<a href=\"x\">&'</a>"),
              "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
    EXPECT_EQ(checker::htmlText(std::string("a\tb\nc\r\0\x1b\x7f\xff\xc3\xa9", 12)),
              "a\tb\nc\\r\\0\\x1B\\x7F\\xFF\u00e9");
}

TEST(Html, BytesShowEveryInvisibleCharacter) {
    EXPECT_EQ(checker::htmlBytes("a  b\t\n<"),
              "a<span class=\"g\" title=\"blank\">\u00b7\u00b7</span>b<span class=\"g\" "
              "title=\"tab\">\u2192</span><span class=\"g\" title=\"line "
              "feed\">\u21b5</span>\n&lt;");
    EXPECT_EQ(checker::htmlBytes("\xe2\x80\xae\xc2\xa0\xf0\x9f\x98\x80\xed\xa0\x80"),
              "<span class=\"g b\" title=\"invisible character U+202E\">U+202E</span><span "
              "class=\"g b\" title=\"invisible character U+00A0\">U+00A0</span>\xf0\x9f\x98\x80"
              "<span class=\"g b\" title=\"byte 0xED, not UTF-8\">\\xED</span><span class=\"g "
              "b\" title=\"byte 0xA0, not UTF-8\">\\xA0</span><span class=\"g b\" title=\"byte "
              "0x80, not UTF-8\">\\x80</span>");
}

// The marked characters of one side of the first comparison on a page, their tags left out,
// each <mark> apart.
std::string marksOf(const std::string& page, const std::string& side) {
    const std::size_t begin = page.find("<div class=\"side " + side + "\">");
    const std::size_t end = page.find("</div>", begin);
    std::string marks;
    for (std::size_t at = page.find("<mark>", begin); at < end; at = page.find("<mark>", at)) {
        const std::size_t close = page.find("</mark>", at);
        if (!marks.empty()) marks += '|';
        bool inTag = false;
        for (std::size_t i = at + 6; i < close; ++i) {
            if (page[i] == '<') inTag = true;
            if (!inTag) marks += page[i];
            if (page[i] == '>') inTag = false;
        }
        at = close;
    }
    return marks;
}

struct Marked {
    std::string expected, actual, marksExpected, marksActual;
};

class Marks : public testing::TestWithParam<Marked> {};

TEST_P(Marks, OnlyWhatDiffers) {
    const Marked& m = GetParam();
    CaseRecord c = failedCase(Reveal::full);
    c.expectedOut = shown(m.expected);
    c.actualOut = shown(m.actual);
    const std::string page =
        checker::learnerPage({.programs = {program("twoNumbers", {std::move(c)})}});
    EXPECT_EQ(marksOf(page, "expected"), m.marksExpected);
    EXPECT_EQ(marksOf(page, "actual"), m.marksActual);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Marks,
    testing::Values(
        // A line more in the middle, and one changed: the lines around them stay unmarked.
        Marked{"a\nb\nc\n", "a\nx\nb\nc\n", "", "x\u21b5"},
        Marked{"sum 10\nmean 2.5\nmax 4\n", "sum 10\nmean 2.50\nmax 4\n", "", "0"},
        // The line feed missing at the end, and printed twice.
        Marked{"done\n", "done", "\u21b5", ""}, Marked{"done\n", "done\n\n", "", "\u21b5"},
        // Nothing printed at all.
        Marked{"Enter a value: ", "", "Enter\u00b7a\u00b7value:\u00b7", ""},
        // Other letter case; a blank at a line end.
        Marked{"Average\n", "average\n", "A", "a"}, Marked{"x = 1\n", "x = 1 \n", "", "\u00b7"},
        // Texts with a few scattered characters in common are marked as a whole.
        Marked{"Error: input.\n", "Segmentation fault\n", "Error:\u00b7input.",
               "Segmentation\u00b7fault"}));

// A console program's failure shows both outputs as a console shows them, the typed line behind
// its prompt, marked where they differ, in place of its stdouts.
TEST(Html, AConsoleDialogueStandsForTheStdouts) {
    CaseRecord c = failedCase(Reveal::full);
    c.input = shown("6 5\n");
    c.expectedOut = shown("P:num1=3");
    c.actualOut = shown("P:num1=2");
    c.expectedDialogue = shown("P:6 5\nnum1=3");
    c.actualDialogue = shown("P:6 5\nnum1=2");
    const std::string page =
        checker::learnerPage({.programs = {program("twoNumbers", {std::move(c)})}});
    const std::size_t from = page.find("<div class=\"side expected\">");
    ASSERT_NE(from, std::string::npos) << page;
    const std::string sides = page.substr(from, page.find("<details", from) - from);
    EXPECT_EQ(sides,
              "<div class=\"side expected\"><h4 class=\"dh\">expected at a console</h4><pre>"
              "P:6<span class=\"g\" title=\"blank\">\u00b7</span>5"
              "<span class=\"g\" title=\"line feed\">\u21b5</span>\n"
              "num1=<mark>3</mark></pre>\n</div>\n"
              "<div class=\"side actual\"><h4 class=\"dh\">actual at a console</h4><pre>"
              "P:6<span class=\"g\" title=\"blank\">\u00b7</span>5"
              "<span class=\"g\" title=\"line feed\">\u21b5</span>\n"
              "num1=<mark>2</mark></pre>\n</div>\n</div>\n");
    EXPECT_EQ(page.find("expected stdout"), std::string::npos);
}

TEST(Html, PagesAreSelfContained) {
    for (const std::string& page :
         {checker::classPage(aClass(), columns), checker::learnerPage(aClass()[1])}) {
        for (const char* outside : {"http:", "https:", "//", " src=", "<link", "@import", "url("}) {
            EXPECT_EQ(page.find(outside), std::string::npos) << outside;
        }
        EXPECT_EQ(page.find("<script>document"), std::string::npos);
        EXPECT_NE(page.find("<meta name=\"viewport\""), std::string::npos);
    }
}

// In the class page a learner's report holds what failed: no passed case, no text report,
// a flood of output cut to its first lines, and the failures alike to the first named in one
// line under it. The learner's own page keeps them all.
TEST(Html, TheClassPageShowsWhatFailedInBrief) {
    CaseRecord flood = crashedCase();
    flood.name = "prints_forever";
    std::string lines;
    for (int i = 0; i < 2048; ++i) lines += "y\n";
    flood.actualOut = shown(lines);
    CaseRecord again = flood;
    again.name = "prints_forever_too";
    // A difference past the first lines: the lines shown reach it.
    CaseRecord late = failedCase(Reveal::full);
    std::string expected, actual;
    for (int i = 1; i <= 40; ++i) {
        expected += "line " + std::to_string(i) + "\n";
        actual += "line " + std::to_string(i) + (i == 30 ? "!\n" : "\n");
    }
    late.expectedOut = shown(expected);
    late.actualOut = shown(actual);
    const LearnerRecord fay{
        .learner = "fay",
        .programs = {program("digitStats", {passedCase("one_digit"), flood, again}),
                     program("twoNumbers", {late})}};
    const auto count = [](const std::string& text, const std::string& part) {
        long n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++n;
        return n;
    };
    const auto actualSide = [](const std::string& page) {
        const std::size_t at = page.find("<div class=\"side actual\">");
        return page.substr(at, page.find("</div>", at) - at);
    };

    const std::string page = checker::classPage({fay}, {"digitStats"});
    const std::string report = page.substr(page.find("id=\"learner-1\""));
    EXPECT_EQ(report.find("one_digit"), std::string::npos);
    EXPECT_EQ(report.find("<li>"), std::string::npos);
    EXPECT_EQ(report.find("class=\"report\""), std::string::npos);
    EXPECT_EQ(count(actualSide(report), "\u21b5"), 24);
    EXPECT_NE(actualSide(report).find("(the first 48 of 4096 bytes)"), std::string::npos);
    EXPECT_NE(report.find("The same difference in 1 more case: prints_forever_too."),
              std::string::npos);
    EXPECT_EQ(count(report, "<article"), 2);
    EXPECT_NE(report.find("30<mark>!</mark>"), std::string::npos);

    const std::string own = checker::learnerPage(fay);
    EXPECT_NE(own.find("<li>one_digit"), std::string::npos);
    EXPECT_NE(own.find("class=\"report\""), std::string::npos);
    EXPECT_EQ(count(actualSide(own), "\u21b5"), 2048);
    EXPECT_EQ(count(own, "<article"), 3);
}

// One learner's page is titled with the learner's name, or else with the folder checked.
TEST(Html, ALearnersPageIsTitledWithTheirName) {
    EXPECT_NE(checker::learnerPage({.learner = "ada"}, "week3").find("<title>Check report: ada</"),
              std::string::npos);
    EXPECT_NE(checker::learnerPage({}, "week3").find("<title>Check report: week3</"),
              std::string::npos);
    EXPECT_NE(checker::learnerPage({}).find("<title>Check report</"), std::string::npos);
}

// A later failure alike to an earlier one of the same program is one line that links to it:
// a program that floods its output shows the flood once, not in every case.
TEST(Html, AFailureAlikeToAnEarlierOneIsOneLine) {
    CaseRecord second = failedCase(Reveal::full);
    second.name = "values_on_two_lines";
    CaseRecord other = crashedCase();
    LearnerRecord l{.programs = {program("twoNumbers", {failedCase(Reveal::full), second, other})}};
    const std::string page = checker::learnerPage(l);
    EXPECT_NE(page.find("The same difference as <a href=\"#"), std::string::npos);
    EXPECT_EQ(page.find("The same difference as", page.find("The same difference as") + 1),
              std::string::npos)
        << "the crash is a difference of its own";
    // The first failure's texts are in the page once.
    EXPECT_NE(page.find(checker::htmlText("the whole text report")), std::string::npos);
    EXPECT_EQ(page.find("the whole text report", page.find("the whole text report") + 1),
              std::string::npos);
}

}  // namespace

namespace {

// Fractional --points: the records count tenths of a point, the page shows points.
TEST(Html, FractionalPointsAreShownAsPoints) {
    CaseRecord failed = failedCase(Reveal::full);
    failed.points = 25;
    CaseRecord passed = failedCase(Reveal::full);
    passed.name = "zero_product";
    passed.status = CaseStatus::passed;
    passed.points = 10;
    LearnerRecord l{.learner = "ada", .pointsScale = 10};
    l.programs = {program("twoNumbers", {failed, passed})};
    const std::string page = checker::learnerPage(l);
    EXPECT_NE(page.find("1 of 3.5 points"), std::string::npos);
    EXPECT_NE(page.find("2.5 points"), std::string::npos);
    const std::string classes = checker::classPage({l}, {"twoNumbers"});
    EXPECT_NE(classes.find("1/3.5"), std::string::npos);
    EXPECT_EQ(classes.find("10/35"), std::string::npos);
}

}  // namespace
