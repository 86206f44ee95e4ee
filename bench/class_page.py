#!/usr/bin/env python3
"""How heavy the class page is: `console-check --class --html` on the class that bench/class.py
makes, then the page's size and the time headless Chromium takes to open it.

    bench/class_page.py BUILD_DIR [LEARNERS] [--keep PAGE.html]
    bench/class_page.py --open PAGE.html

BUILD_DIR is a release build (build/release). LEARNERS (300 unless given) folders are made as
bench/class.py makes them (careful, planted, crash and hang learners in turn) and graded once
with a timeout of 2 s. The page is then opened RUNS times in a fresh headless Chromium
($CHROMIUM, or chromium or chromium-browser on PATH), with a few lines of script added before
its end that note, once the page has loaded and been laid out, the milliseconds since the
navigation began (performance.now()); the median is the opening time. The browser's whole
run (start, open, end) is timed too, and against it the same for an empty page. With --keep
the page is kept at PAGE.html; with --open, a page made before is only measured, not made
again (the opening time moves with the machine's load). Ends with status 1 when the page is over 3 MB or takes 1.5 s
or more to open.
"""
import os
import runpy
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import types

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 5
MAX_BYTES = 3 * 1000 * 1000
MAX_MS = 1500

PROBE = """<script>
addEventListener('load', function () {
  document.body.offsetHeight;  // the layout done
  var ms = performance.now();
  document.body.insertAdjacentHTML('beforeend', '<p id="opened" data-ms="' + ms + '"></p>');
});
</script>
"""


def load_class_module():
    # class.py is a name Python cannot import: its definitions are read as a namespace.
    names = runpy.run_path(os.path.join(HERE, "class.py"), run_name="class_bench")
    return types.SimpleNamespace(**names)


def browser_path():
    if os.environ.get("CHROMIUM"):
        return os.environ["CHROMIUM"]
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    sys.exit("no browser: set CHROMIUM or install chromium (Debian: apt-get install chromium)")


def open_in_browser(browser, page, scratch):
    """The milliseconds the page's own clock gave at load, and the browser run's seconds."""
    profile = tempfile.mkdtemp(dir=scratch)
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
             "--window-size=1280,1000", "--dump-dom"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    began = time.monotonic()
    result = subprocess.run([browser] + flags + ["file://" + page], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, check=True)
    seconds = time.monotonic() - began
    shutil.rmtree(profile, ignore_errors=True)
    dom = result.stdout.decode(errors="replace")
    marker = 'id="opened" data-ms="'
    at = dom.rfind(marker)
    if at < 0:
        sys.exit("the page did not report its opening")
    start = at + len(marker)
    return float(dom[start:dom.index('"', start)]), seconds


def timed(browser, page, scratch):
    probed = os.path.join(scratch, "probed.html")
    with open(page, "rb") as f:
        text = f.read()
    end = text.rfind(b"</body>")
    with open(probed, "wb") as f:
        f.write(text[:end] + PROBE.encode() + text[end:])
    runs = [open_in_browser(browser, probed, scratch) for _ in range(RUNS)]
    return statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)


def report(browser, page, scratch, count=None):
    size = os.path.getsize(page)
    empty = os.path.join(scratch, "empty.html")
    with open(empty, "w") as f:
        f.write("<!DOCTYPE html><html><body></body></html>\n")
    opened_ms, whole_s = timed(browser, page, scratch)
    empty_ms, empty_s = timed(browser, empty, scratch)
    if count is not None:
        print("learners: %d, cores: %d, browser: %s" % (count, os.cpu_count(), browser))
    print("page: %d bytes (%.2f MB)" % (size, size / 1e6))
    print("opened (load and layout, median of %d): %.0f ms; an empty page: %.0f ms"
          % (RUNS, opened_ms, empty_ms))
    print("the browser's whole run: %.2f s; with an empty page: %.2f s" % (whole_s, empty_s))
    return 0 if size <= MAX_BYTES and opened_ms < MAX_MS else 1


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--open":
        scratch = tempfile.mkdtemp(prefix="class-page-bench-")
        try:
            return report(browser_path(), os.path.abspath(args[1]), scratch)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
    keep = None
    if "--keep" in args:
        at = args.index("--keep")
        keep = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if not args:
        sys.exit(__doc__)
    build = os.path.abspath(args[0])
    count = int(args[1]) if len(args) > 1 else 300
    browser = browser_path()
    root = tempfile.mkdtemp(prefix="class-page-bench-")
    try:
        os.chmod(root, 0o755)
        learners = load_class_module().make_class(root, build, count)
        page = os.path.join(root, "class.html")
        result = subprocess.run([os.path.join(build, "console-check"), "--class", learners,
                                 "--timeout", "2", "--html", page],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if result.returncode != 0:
            sys.exit("console-check --class ended with %d:\n%s" %
                     (result.returncode, result.stderr.decode(errors="replace")))
        if keep:
            shutil.copy(page, keep)
        return report(browser, page, root, count)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
