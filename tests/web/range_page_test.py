#!/usr/bin/python3
"""The range page in headless Chromium.

page: a page `arcwell view` writes opens from disk without console errors;
its table holds the launch data and the numbers `arcwell batch` writes for
the same input (and the page of batch's results the same again); sorting,
the units and height switches and the highlighting work; the 3D canvas
draws; a club column gives per-club averages, spreads and gaps equal to a
computation from the batch's output, and an optimiser panel holding what
`arcwell optimize` finds at the club's average ball speed; published columns
are drawn as marks; the conditions read as a person reads them; a session
of 1,000 shots opens.
live: with the view server on a free loopback port, a shot sent to it
appears in the open page without a reload, and the last-shot tiles show it.
serve: `arcwell serve --view` on free loopback ports, a shot sent over Open
Connect appears in the open page with the numbers it was answered with.

Exits 77 (skipped) where Chromium, its driver or Selenium is missing.
"""
import argparse
import csv
import json
import math
import os
import statistics
import pathlib
import shutil
import subprocess
import sys
import time

SKIP = 77
YARDS_PER_METRE = 1.0936000000000001
MPS_PER_MPH = 0.4470454360725027
BUDGET = 30  # seconds any one wait may take

# table column -> batch result column (the model's names, units in the header)
COLUMNS = {
    "carry": "carry [yd]", "total": "total [yd]", "carryOffline": "carry_offline [yd]",
    "totalOffline": "total_offline [yd]", "apex": "apex_height [yd]",
    "landingAngle": "landing_angle [deg]", "hangTime": "hang_time [s]", "hops": "hops",
    "roll": "roll [yd]",
}
# launch columns -> their value from the batch row's inputs
LAUNCH = {
    "ballSpeed": lambda r: float(r["ball-speed"]),
    "launchAngle": lambda r: float(r["launch"]),
    "direction": lambda r: float(r.get("direction") or 0),
    "spin": lambda r: math.hypot(float(r["back-spin"]), float(r.get("side-spin") or 0)),
    "spinAxis": lambda r: math.degrees(math.atan2(float(r.get("side-spin") or 0), float(r["back-spin"]))),
}
DIGITS = {"landingAngle": 1, "hangTime": 2, "hops": 0, "spin": 0}
DISTANCES = {"carry", "total", "carryOffline", "totalOffline", "apex", "roll"}

SHOTS = """name,ball-speed,launch,back-spin,side-spin,direction,temperature
Driver,167,10.9,2686,350,1,75
3 wood,158,9.2,3655,-420,-1,75
5 iron,132,12.1,5361,0,0,75
7 iron,120,16.3,7097,250,0.5,75
PW,102,24.2,9304,-150,0,75
"""

CLUBS = "club,ball-speed,launch,back-spin,side-spin\n" + "".join(
    f"{club},{speed + d},{launch + d / 4},{spin + 100 * d},{150 * d}\n"
    for club, speed, launch, spin in [("Driver", 165, 11, 2700), ("7 iron", 120, 16, 7000)]
    for d in (-2, -1, 0, 1, 2))


def browser():
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        return None, "python3-selenium is not installed"
    driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    if not os.path.exists(driver_path) or not (shutil.which("chromium") or os.path.exists("/usr/bin/chromium")):
        return None, "chromium or chromium-driver is not installed"
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--window-size=1400,1000", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--disable-gpu-sandbox"]:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    driver.set_page_load_timeout(BUDGET)
    driver.set_script_timeout(BUDGET)
    return driver, None


def wait_for(condition, what):
    end = time.monotonic() + BUDGET
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def open_page(driver, url):
    driver.get(url)
    wait_for(lambda: driver.execute_script("return document.body.dataset.ready === 'true'"), "the page")


def console_errors(driver):
    return [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]


def table(driver):
    """The shots table as a list of {column: text}, in the order shown."""
    return driver.execute_script("""
        return [...document.querySelectorAll('#shots tbody tr')].map((tr) =>
            Object.fromEntries([...tr.cells].map((td) => [td.dataset.key, td.textContent])));""")


def batch(arcwell, source, work):
    out = work / (source.stem + "-results.csv")
    subprocess.run([arcwell, "batch", str(source), "-o", str(out)], check=True, timeout=BUDGET)
    with open(out, newline="") as f:
        return out, list(csv.DictReader(f))


def view(arcwell, source, page):
    subprocess.run([arcwell, "view", str(source), "-o", str(page)], check=True, timeout=BUDGET * 2)
    return page


def shown_like(shown, value, digits, what):
    assert abs(float(shown) - value) <= 0.5 * 10 ** -digits + 1e-9, (what, shown, value)


def check_numbers(rows, results, metres=False, feet=False):
    assert len(rows) == len(results), (len(rows), len(results))
    for row, result in zip(rows, results):
        assert row["name"].strip() == result["name"], (row["name"], result["name"])
        for column, field in COLUMNS.items():
            value = float(result[field])
            if metres and column in DISTANCES:
                value /= YARDS_PER_METRE
            elif feet and column == "apex":
                value *= 3
            shown_like(row[column], value, DIGITS.get(column, 1), (row["name"], column))
        for column, of in LAUNCH.items():
            value = of(result)
            if metres and column == "ballSpeed":
                value *= MPS_PER_MPH
            shown_like(row[column], value, DIGITS.get(column, 1), (row["name"], column))


def canvas_colours(driver):
    """Distinct colours in a screenshot of the 3D canvas."""
    png = driver.find_element("css selector", "#scene canvas").screenshot_as_base64
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const image = new Image();
        image.onload = () => {
            const c = document.createElement('canvas');
            c.width = image.width; c.height = image.height;
            const g = c.getContext('2d');
            g.drawImage(image, 0, 0);
            const data = g.getImageData(0, 0, c.width, c.height).data;
            const seen = new Set();
            for (let k = 0; k < data.length; k += 4 * 7) seen.add((data[k] << 16) | (data[k + 1] << 8) | data[k + 2]);
            done(seen.size);
        };
        image.onerror = () => done(-1);
        image.src = 'data:image/png;base64,' + arguments[0];""", png)


def test_page(driver, arcwell, work):
    source = work / "shots.csv"
    source.write_text(SHOTS)
    results_csv, results = batch(arcwell, source, work)

    for page in [view(arcwell, source, work / "shots.html"), view(arcwell, results_csv, work / "results.html")]:
        open_page(driver, page.as_uri())
        errors = console_errors(driver)
        assert not errors, errors
        check_numbers(table(driver), results)

    # sorting: by carry, then the other way
    carry = [float(r["carry [yd]"]) for r in results]
    header = driver.find_element("css selector", "#shots th[data-key='carry'] button")
    header.click()
    assert [float(r["carry"]) for r in table(driver)] == sorted(round(c, 1) for c in carry)
    driver.find_element("css selector", "#shots th[data-key='carry'] button").click()
    assert [float(r["carry"]) for r in table(driver)] == sorted((round(c, 1) for c in carry), reverse=True)
    assert driver.find_element("css selector", "#shots th[data-key='carry']").get_attribute("aria-sort") == "descending"
    order = sorted(range(len(results)), key=lambda i: -carry[i])

    # units: metres at a click, and back
    driver.find_element("id", "units").click()
    assert "(m)" in driver.find_element("css selector", "#shots th[data-key='carry']").text
    check_numbers(table(driver), [results[i] for i in order], metres=True)
    driver.find_element("id", "units").click()
    check_numbers(table(driver), [results[i] for i in order])
    # heights in feet, distances still in yards
    driver.find_element("id", "height-units").click()
    assert "(ft)" in driver.find_element("css selector", "#shots th[data-key='apex']").text
    check_numbers(table(driver), [results[i] for i in order], feet=True)
    driver.find_element("id", "height-units").click()

    # the conditions as a person reads them: whole degrees, hundredths of an inch
    conditions = dict(zip(*[driver.execute_script(
        f"return [...document.querySelectorAll('#conditions {tag}')].map((e) => e.textContent)") for tag in ("dt", "dd")]))
    assert conditions["Temperature"] == "75 °F", conditions
    assert conditions["Station pressure"] == "29.92 inHg", conditions

    # the row under the pointer highlights its trace, and the trace its row
    from selenium.webdriver.common.action_chains import ActionChains
    first = driver.find_element("css selector", "#shots tbody tr")
    ActionChains(driver).move_to_element(first).perform()
    index = first.get_attribute("data-index")
    assert driver.execute_script(
        f"return document.querySelector('#side g[data-index=\"{index}\"] .trace').classList.contains('hl')")
    driver.execute_script("document.querySelector('#top g[data-index=\"2\"] .hit').dispatchEvent(new PointerEvent('pointerenter'))")
    assert driver.execute_script("return document.querySelector('#shots tr[data-index=\"2\"]').classList.contains('hl')")

    # the keyboard reaches the same: Enter on a header sorts, a focused row
    # highlights. The pointer leaves the table first: rows redrawn under a
    # resting pointer get its enter and leave events whenever the browser
    # gets round to them, and those would move the highlight too.
    ActionChains(driver).move_to_element(driver.find_element("id", "units")).perform()
    wait_for(lambda: not driver.execute_script("return document.querySelector('#shots tr.hl')"),
             "the highlight to follow the pointer off the table")
    from selenium.webdriver.common.keys import Keys
    header = driver.find_element("css selector", "#shots th[data-key='total'] button")
    driver.execute_script("arguments[0].focus()", header)
    header.send_keys(Keys.ENTER)
    total_sort = "return document.querySelector(\"#shots th[data-key='total']\").getAttribute('aria-sort')"
    wait_for(lambda: driver.execute_script(total_sort) == "ascending", "Enter to sort by total")
    # the focus stays on the header, so a second Enter reverses the order
    wait_for(lambda: driver.execute_script(
        "return document.activeElement === document.querySelector(\"#shots th[data-key='total'] button\")"),
        "the focus on the header after sorting")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    wait_for(lambda: driver.execute_script(total_sort) == "descending", "Enter again to reverse")
    row = driver.find_element("css selector", "#shots tbody tr:nth-child(2)")
    driver.execute_script("arguments[0].focus()", row)
    index = row.get_attribute("data-index")
    wait_for(lambda: "hl" in row.get_attribute("class"), "the focused row highlighted")
    assert driver.execute_script(
        f"return document.querySelector('#top g[data-index=\"{index}\"] .trace').classList.contains('hl')")
    assert driver.execute_script("return document.getElementById('scene').tabIndex") == 0

    # the 3D view draws: far more colours than an empty canvas has
    assert driver.execute_script("return document.querySelector('#scene canvas') !== null"), \
        "no 3D view: the program was built without three.js (tools/deps.sh runs npm ci in web/)"
    colours = canvas_colours(driver)
    assert colours > 50, colours

    # clubs: averages of each club and a dispersion ellipse of its landings
    clubs = work / "clubs.csv"
    clubs.write_text(CLUBS)
    open_page(driver, view(arcwell, clubs, work / "clubs.html").as_uri())
    assert not console_errors(driver)
    check_gapping(driver, batch(arcwell, clubs, work)[1])
    assert driver.execute_script("return document.querySelectorAll('#top .ellipse').length") == 2
    check_optimiser(driver, arcwell, batch(arcwell, clubs, work)[1])

    # published columns: a mark at each published carry (both views) and apex (side view)
    published = work / "published.csv"
    published.write_text("name,ball-speed,launch,back-spin,published-carry,published-apex\n"
                         "Driver,167,10.9,2686,275,32\n7 iron,120,16.3,7097,172,31\n")
    open_page(driver, view(arcwell, published, work / "published.html").as_uri())
    assert not console_errors(driver)
    marks = driver.execute_script(
        "return [...document.querySelectorAll('svg .published')].map((e) => e.closest('svg').id + ' ' + e.classList[1])")
    assert sorted(marks) == sorted(["side carry", "side carry", "top carry", "top carry", "side apex", "side apex"]), marks

    # 1,000 shots open, and the page says how long they took
    many = work / "many.csv"
    many.write_text("ball-speed,launch,back-spin,side-spin\n" + "".join(
        f"{100 + k % 70},{10 + k % 15},{3000 + 7 * k},{(k % 41 - 20) * 40}\n" for k in range(1000)))
    page = view(arcwell, many, work / "many.html")
    start = time.monotonic()
    open_page(driver, page.as_uri())
    print(f"1,000 shots: {page.stat().st_size / 1e6:.1f} MB page, open in {time.monotonic() - start:.1f} s")
    assert driver.execute_script("return document.body.dataset.shots") == "1000"
    assert not console_errors(driver)


def cells(driver, selector):
    """Rows of a table as {data-key: text}."""
    return driver.execute_script(f"""
        return [...document.querySelectorAll('{selector} tbody tr')].map((tr) =>
            Object.fromEntries([...tr.cells].map((td) => [td.dataset.key || td.dataset.column || 'label', td.textContent])));""")


def check_gapping(driver, results):
    """The club table against the batch's output: mean, SD, min-max, gap, ellipse."""
    by_club = {}
    for r in results:
        by_club.setdefault(r["club"], []).append(r)
    rows = cells(driver, "#gapping")
    order = sorted(by_club, key=lambda c: -statistics.mean(float(r["carry [yd]"]) for r in by_club[c]))
    assert [row["club"] for row in rows] == order, rows
    for k, row in enumerate(rows):
        carry = [float(r["carry [yd]"]) for r in by_club[row["club"]]]
        total = [float(r["total [yd]"]) for r in by_club[row["club"]]]
        offline = [float(r["carry_offline [yd]"]) for r in by_club[row["club"]]]
        assert row["count"] == str(len(carry)), row
        shown_like(row["carry"], statistics.mean(carry), 1, "carry")
        shown_like(row["carrySd"], statistics.stdev(carry), 1, "carry SD")
        low, high = row["carryRange"].split("–")
        shown_like(low, min(carry), 1, "carry min")
        shown_like(high, max(carry), 1, "carry max")
        shown_like(row["total"], statistics.mean(total), 1, "total")
        shown_like(row["totalSd"], statistics.stdev(total), 1, "total SD")
        if k + 1 < len(rows):
            following = statistics.mean(float(r["carry [yd]"]) for r in by_club[order[k + 1]])
            shown_like(row["gap"], statistics.mean(carry) - following, 1, "gap")
        else:
            assert row["gap"] == "", row
        # the 95% ellipse's extent downrange and across, from the covariance
        sxx, syy = statistics.variance(carry), statistics.variance(offline)
        sxy = statistics.covariance(carry, offline)
        scale = math.sqrt(-2 * math.log(0.05))
        depth, width = row["ellipse"].split(" × ")
        shown_like(depth, 2 * scale * math.sqrt(sxx), 1, "ellipse depth")
        shown_like(width, 2 * scale * math.sqrt(syy), 1, "ellipse width")


def check_optimiser(driver, arcwell, results):
    """The optimiser panel: each club's optimum is `arcwell optimize`'s at its average ball speed."""
    from selenium.webdriver.support.ui import Select
    select = Select(driver.find_element("id", "optimiser-club"))
    assert [o.text for o in select.options] == ["Driver", "7 iron"]
    for club in ["Driver", "7 iron"]:
        select.select_by_visible_text(club)
        mine = [r for r in results if r["club"] == club]
        speed = statistics.mean(float(r["ball-speed"]) for r in mine)
        out = subprocess.run([arcwell, "optimize", "--ball-speed", repr(speed), "--json"],
                             check=True, timeout=BUDGET, capture_output=True, text=True).stdout
        best = json.loads(out)
        rows = {row["label"].split(" (")[0]: row for row in cells(driver, "#optimiser")}
        shown_like(rows["Launch"]["optimum"], best["optimum"]["launch"], 1, (club, "launch"))
        shown_like(rows["Spin"]["optimum"], best["optimum"]["spin"], 0, (club, "spin"))
        shown_like(rows["Carry"]["optimum"], best["result"]["carry"], 1, (club, "carry"))
        shown_like(rows["Carry"]["average"], statistics.mean(float(r["carry [yd]"]) for r in mine), 1, (club, "average"))
        shown_like(rows["Ball speed"]["average"], speed, 1, (club, "ball speed"))


def tiles(driver):
    return driver.execute_script(
        "return Object.fromEntries([...document.querySelectorAll('#tiles .tile')].map((t) => [t.dataset.key, t.querySelector('.value').textContent]))")


def test_live(driver, harness, work):
    server = subprocess.Popen([harness], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline()
        assert line.startswith("port "), line
        port = int(line.split()[1])
        server.stdin.write('{"name": "before", "ball_speed": 150, "launch": 12, "back_spin": 4000}\n')
        server.stdin.flush()
        assert server.stdout.readline().startswith("published")
        open_page(driver, f"http://127.0.0.1:{port}/")
        wait_for(lambda: driver.execute_script("return document.body.dataset.shots") == "1", "the shot sent before")
        latencies = []
        for k, shot in enumerate(['{"name": "live 1", "ball_speed": 160, "launch": 11, "back_spin": 3000}',
                                  '{"name": "live 2", "ball_speed": 120, "launch": 16, "back_spin": 7000, "side_spin": 300}',
                                  '{"name": "live 3", "ball_speed": 100, "launch": 24, "back_spin": 9000, "total_spin": 9000}']):
            sent = time.time()
            server.stdin.write(shot + "\n")
            server.stdin.flush()
            if k < 2:
                wait_for(lambda: driver.execute_script("return document.body.dataset.shots") == str(k + 2), "a live shot")
                # the page's own clock, the same as ours: the test's polling is not counted
                shown = float(driver.execute_script("return document.body.dataset.shownAt")) / 1000
                latencies.append(shown - sent)
                print(f"shot {k + 1} shown {shown - sent:.2f} s after it was sent")
                # the tiles show the shot just in, as its row does
                last = [r for r in table(driver) if r["name"].strip() == f"live {k + 1}"][0]
                shown_tiles = tiles(driver)
                for key in ["carry", "total", "apex", "landingAngle", "ballSpeed", "spin"]:
                    assert shown_tiles[key] == last[key], (key, shown_tiles, last)
            else:
                # both spin forms at once: the page lists the row's error
                wait_for(lambda: driver.execute_script("return document.querySelectorAll('#errors li').length") == 1, "the error")
        # How soon a shot shows is reported, not asserted: on a machine busy
        # with other tests any delay says more about the load than the page.
        print(f"live shots shown after {', '.join(f'{t:.2f}' for t in latencies)} s")
        names = [r["name"].strip() for r in table(driver)]
        assert names == ["before", "live 1", "live 2"], names
        errors = console_errors(driver)
        assert not errors, errors
    finally:
        server.stdin.close()
        server.wait(timeout=BUDGET)


OPEN_CONNECT_SHOT = (
    '{"DeviceID":"Test LM","Units":"Yards","ShotNumber":%d,"APIversion":"1",'
    '"BallData":{"Speed":%s,"SpinAxis":-4.5,"TotalSpin":%s,"HLA":1.5,"VLA":%s},'
    '"ShotDataOptions":{"ContainsBallData":true,"ContainsClubData":false,"IsHeartBeat":false}}')


def test_serve(driver, arcwell, work):
    """`arcwell serve --view`: a shot sent over Open Connect appears in the page."""
    import re
    import socket
    err_path = work / "serve.err"
    with open(err_path, "w") as err, open(work / "serve.out", "w") as out:
        server = subprocess.Popen([arcwell, "serve", "--port", "0", "--view", "--view-port", "0"],
                                  stdout=out, stderr=err)
    try:
        def ports():
            text = err_path.read_text()
            serve = re.search(r"listening on 127\.0\.0\.1:(\d+)", text)
            view = re.search(r"range view on http://127\.0\.0\.1:(\d+)/", text)
            return (int(serve.group(1)), int(view.group(1))) if serve and view else None
        serve_port, view_port = wait_for(ports, "the server's ports")
        open_page(driver, f"http://127.0.0.1:{view_port}/")
        answers = []
        with socket.create_connection(("127.0.0.1", serve_port), timeout=BUDGET) as monitor:
            monitor.settimeout(BUDGET)
            for number, (speed, spin, launch) in enumerate([("167.0", "2686.0", "10.9"), ("120.0", "7000.0", "16.3")], 1):
                sent = time.time()
                monitor.sendall((OPEN_CONNECT_SHOT % (number, speed, spin, launch)).encode())
                answer = b""
                while not answer.endswith(b"\n"):
                    chunk = monitor.recv(65536)
                    assert chunk, "the server closed the connection"
                    answer += chunk
                assert b'"Code":200' in answer, answer
                answers.append(json.loads(answer)["Arcwell"])
                wait_for(lambda: driver.execute_script("return document.body.dataset.shots") == str(number), "the served shot")
                shown = float(driver.execute_script("return document.body.dataset.shownAt")) / 1000
                print(f"served shot {number} shown {shown - sent:.2f} s after it was sent")
        rows = table(driver)
        assert [r["name"].strip() for r in rows] == ["shot 1 (Test LM)", "shot 2 (Test LM)"], rows
        # the page shows the numbers the launch monitor was answered with
        for row, answer in zip(rows, answers):
            assert answer["units"]["system"] == "imperial", answer
            for column, key in [("carry", "carry"), ("total", "total"), ("apex", "apex_height"), ("roll", "roll")]:
                value = answer["result"][key]
                assert abs(float(row[column]) - value) <= 0.05 + 1e-9, (column, row[column], value)
        errors = console_errors(driver)
        assert not errors, errors
    finally:
        server.terminate()
        server.wait(timeout=BUDGET)

    # the server's log, one JSON line a shot, is a session `arcwell view` draws
    open_page(driver, view(arcwell, work / "serve.out", work / "served.html").as_uri())
    rows = table(driver)
    assert [r["name"].strip() for r in rows] == ["shot 1", "shot 2"], rows
    for row, answer in zip(rows, answers):
        carry = answer["result"]["carry"]
        assert abs(float(row["carry"]) - carry) <= 0.05 + 1e-9, (row["carry"], carry)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["page", "live", "serve"])
    parser.add_argument("--arcwell", required=True)
    parser.add_argument("--harness", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    driver, missing = browser()
    if driver is None:
        print(f"skipped: {missing}")
        return SKIP
    try:
        if args.mode == "page":
            test_page(driver, args.arcwell, work)
        elif args.mode == "live":
            test_live(driver, args.harness, work)
        else:
            test_serve(driver, args.arcwell, work)
    finally:
        driver.quit()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
