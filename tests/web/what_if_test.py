#!/usr/bin/python3
"""The what-if panel of a page `arcwell view --what-if` writes, in headless
Chromium: the page opens from disk and simulates by itself (no request leaves
it), the panel's numbers equal `arcwell shot --json` for the inputs its form
holds, before and after changes to every kind of input, its refusals carry
the program's messages, and its shot joins the views. A page written without
--what-if has no panel.

Exits 77 (skipped) where Chromium, its driver or Selenium is missing.
"""
import argparse
import json
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from range_page_test import BUDGET, SHOTS, SKIP, browser, console_errors, open_page, wait_for  # noqa: E402

FLAGS = {  # the form's fields -> the program's flags
    "ballSpeed": "--ball-speed", "launch": "--launch", "direction": "--direction",
    "totalSpin": "--total-spin", "spinAxis": "--spin-axis", "windSpeed": "--wind-speed",
    "windFrom": "--wind-from", "altitude": "--altitude", "surface": "--surface",
}
RESULTS = ["carry", "total", "carry_offline", "total_offline", "apex_height", "landing_angle",
           "hang_time", "hops", "roll"]
# What the panel keeps from the first shot of SHOTS (the Driver at 75 F).
KEPT = ["--temperature", "75", "--humidity", "50", "--latitude", "40"]


def panel(driver):
    """The form's values as typed and the numbers shown, at full precision."""
    return driver.execute_script("""
        const p = document.getElementById('what-if-panel');
        return {
          state: p.dataset.state, runs: Number(p.dataset.runs),
          form: Object.fromEntries([...p.querySelectorAll('input, select')].map((e) => [e.name, e.value])),
          values: Object.fromEntries([...p.querySelectorAll('dd')].map((d) => [d.dataset.key, d.dataset.value])),
          shown: Object.fromEntries([...p.querySelectorAll('dd')].map((d) => [d.dataset.key, d.textContent])),
          error: p.querySelector('.what-if-error').textContent,
        };""")


def change(driver, values):
    """Sets fields as a user would and waits for the panel to simulate again."""
    runs = panel(driver)["runs"]
    driver.execute_script("""
        const form = document.querySelector('#what-if-panel form');
        for (const [name, value] of Object.entries(arguments[0])) form.elements[name].value = value;
        form.dispatchEvent(new Event('input', { bubbles: true }));""", values)
    wait_for(lambda: panel(driver)["runs"] > runs, "the panel to simulate again")
    return panel(driver)


def program(arcwell, data, form):
    flags = [x for name, value in form.items() for x in (FLAGS[name], value)]
    run = subprocess.run([arcwell, "shot", "--json", "--data", data, *KEPT, *flags],
                         capture_output=True, text=True, timeout=BUDGET)
    return run


def check_against_program(arcwell, data, state, what, bound=1e-9):
    run = program(arcwell, data, state["form"])
    assert run.returncode == 0, f"{what}: arcwell shot: {run.stderr}"
    expected = json.loads(run.stdout)["result"]
    for name in RESULTS:
        mine, theirs = float(state["values"][name]), expected[name]
        # the page's module and the program share the arithmetic; their C
        # libraries may differ in the last bit (tests/bindings/wasm)
        assert abs(mine - theirs) <= bound * max(abs(theirs), 1.0), \
            f"{what}: {name} is {mine} in the page, {theirs} from arcwell shot"


def test_what_if(driver, arcwell, data, work):
    source = work / "shots.csv"
    source.write_text(SHOTS)
    page = work / "what-if.html"
    subprocess.run([arcwell, "view", str(source), "-o", str(page), "--what-if", "--data", data],
                   check=True, timeout=BUDGET * 2)
    open_page(driver, page.as_uri())
    wait_for(lambda: panel(driver)["state"] == "done", "the what-if panel's first shot")
    first = panel(driver)
    assert float(first["form"]["ballSpeed"]) == 167.0 and first["form"]["surface"] == "5", first["form"]
    check_against_program(arcwell, data, first, "the first shot")
    assert first["shown"]["carry"].endswith(" yd"), first["shown"]

    # The wedge's fast steps are reordered by the last bit of its launch
    # velocity, which the module's cosine gives one ulp apart from the
    # program's: natively too, its ball speed one ulp either side of 102 mph
    # moves its carry by up to 1e-3 yd (tests/bindings/wasm/results_test.js).
    # It is held to what that allows, 1e-3 relative, the same hop count; the
    # other cases to 1e-9.
    cases = [
        ("slower, spun left", {"ballSpeed": "150", "totalSpin": "3100", "spinAxis": "-12.5"}, 1e-9),
        ("wind from behind", {"windSpeed": "20", "windFrom": "180"}, 1e-9),
        ("cross wind at altitude", {"windSpeed": "12", "windFrom": "90", "altitude": "5280"}, 1e-9),
        ("lower launch, pushed, rough", {"launch": "7.5", "direction": "3", "surface": "7"}, 1e-9),
        ("wedge onto the green", {"ballSpeed": "102", "launch": "24.2", "totalSpin": "9304",
                                  "spinAxis": "0", "direction": "0", "windSpeed": "0",
                                  "altitude": "0", "surface": "2"}, 1e-3),
    ]
    for what, values, bound in cases:
        state = change(driver, values)
        assert state["state"] == "done" and not state["error"], (what, state)
        check_against_program(arcwell, data, state, what, bound)

    # the panel's shot is drawn with the session's: one more row, named what-if
    rows = driver.execute_script(
        "return [...document.querySelectorAll('#shots tbody td[data-key=name]')].map((td) => td.textContent)")
    assert rows.count("what-if") == 1 and len(rows) == 6, rows

    # units: metres, and heights in feet, as the page's switches say
    driver.find_element("id", "units").click()
    assert panel(driver)["shown"]["carry"].endswith(" m"), panel(driver)["shown"]
    driver.find_element("id", "units").click()
    driver.find_element("id", "height-units").click()
    shown = panel(driver)["shown"]
    assert shown["apex_height"].endswith(" ft") and shown["carry"].endswith(" yd"), shown
    driver.find_element("id", "height-units").click()

    # a refusal: the program's message, and the last good shot stays drawn
    state = change(driver, {"ballSpeed": "250"})
    run = program(arcwell, data, state["form"])
    assert run.returncode == 2 and state["state"] == "refused", (run.returncode, state)
    assert "arcwell: " + state["error"] == run.stderr.strip(), (state["error"], run.stderr)
    state = change(driver, {"ballSpeed": "167"})
    assert state["state"] == "done" and not state["error"], state

    # offline: every resource the page used is inside it
    fetched = driver.execute_script(
        "return performance.getEntriesByType('resource').map((e) => e.name)")
    assert all(not url.startswith(("http:", "https:")) for url in fetched), fetched
    assert console_errors(driver) == [], console_errors(driver)

    # without --what-if: no panel and no module
    plain = work / "plain.html"
    subprocess.run([arcwell, "view", str(source), "-o", str(plain), "--data", data],
                   check=True, timeout=BUDGET * 2)
    open_page(driver, plain.as_uri())
    assert driver.execute_script(
        "return document.getElementById('what-if-panel').hidden && !globalThis.Arcwell")
    assert plain.stat().st_size < page.stat().st_size - 500_000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--arcwell", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    driver, missing = browser()
    if driver is None:
        print(f"skipped: {missing}")
        return SKIP
    try:
        test_what_if(driver, args.arcwell, args.data, work)
    finally:
        driver.quit()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
