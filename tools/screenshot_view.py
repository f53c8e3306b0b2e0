#!/usr/bin/python3
"""Regenerates docs/range-view.png, the README's picture of a range session as
a fitting bay: `arcwell view` on examples/range-session.csv, opened in
headless Chromium, one row under the pointer, the 7 iron chosen in the
optimiser panel, the page down to the panel.

usage: tools/screenshot_view.py [ARCWELL] [OUT.png]
       (default: build/apps/arcwell/arcwell, docs/range-view.png)
Needs Debian's chromium, chromium-driver and python3-selenium.
"""
import pathlib
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

root = pathlib.Path(__file__).resolve().parent.parent
arcwell = sys.argv[1] if len(sys.argv) > 1 else str(root / "build/apps/arcwell/arcwell")
out = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else root / "docs/range-view.png")

with tempfile.TemporaryDirectory() as work:
    page = pathlib.Path(work) / "session.html"
    subprocess.run([arcwell, "view", str(root / "examples/range-session.csv"), "-o", str(page)],
                   check=True, timeout=60)
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--window-size=1400,1900", "--hide-scrollbars", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader"]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.set_page_load_timeout(30)
        driver.get(page.as_uri())
        end = time.monotonic() + 30
        while driver.execute_script("return document.body.dataset.ready") != "true":
            if time.monotonic() > end:
                sys.exit("the page did not open")
            time.sleep(0.1)
        driver.find_element("css selector", "#gapping tbody tr[data-club='7 iron']").click()
        row = driver.find_element("css selector", "#shots tbody tr:nth-child(3)")
        ActionChains(driver).move_to_element(row).perform()
        time.sleep(0.3)
        driver.save_screenshot(str(out))
    finally:
        driver.quit()
print(f"wrote {out}")
