#!/usr/bin/env python3
"""Drives headless Chromium through chromedriver's HTTP API (W3C WebDriver).

Usage: browserclient.py CHROMEDRIVER URL WIDTH HEIGHT PICTURE [FILE...]; opens
the page in a window of WIDTH x HEIGHT pixels and prints one JSON object once
the live screen has loaded:
  screen        the screen picture's natural size
  screenShown   the size the picture is drawn at on the page
  info          the device description's rows, each [label, value]
  keys          the texts of the global key buttons, keyHeights their heights
  noKeys        whether the page says that the preset has no global keys
  status        the status line a click on the first key button brings,
                which names the key (absent without buttons)
  uploads       for each FILE, in order, chosen in the page's upload form and
                sent with its button: the line the page then shows
PICTURE receives a PNG of the page as the browser shows it (after the click
and the uploads).
"""
import base64
import ctypes
import json
import os
import signal
import subprocess
import sys
import threading
import time
import urllib.request

# The port helper beside this script, leaving no compiled copy in the tree.
sys.dont_write_bytecode = True
from loopbackport import free_port  # noqa: E402

PAGE_STATE = """
var s = document.getElementById('screen');
if (!(s.complete && s.naturalWidth > 0)) return null;
var box = s.getBoundingClientRect();
var scale = Math.min(box.width / s.naturalWidth, box.height / s.naturalHeight);
var rows = [];
var table = document.getElementById('info');
for (var i = 0; i < table.rows.length; ++i)
    rows.push([table.rows[i].cells[0].textContent, table.rows[i].cells[1].textContent]);
var buttons = document.querySelectorAll('#keys button');
var keys = [], heights = [];
for (var j = 0; j < buttons.length; ++j) {
    keys.push(buttons[j].textContent);
    heights.push(buttons[j].offsetHeight);
}
return {screen: [s.naturalWidth, s.naturalHeight],
        screenShown: [Math.round(s.naturalWidth * scale), Math.round(s.naturalHeight * scale)],
        info: rows, keys: keys, keyHeights: heights,
        noKeys: !document.getElementById('nokeys').hidden};
"""



def call(base, method, path, body=None):
    data = json.dumps(body).encode() if body is not None else None
    request = urllib.request.Request(base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=60) as response:
        return json.loads(response.read())["value"]


# How long a state of the browser or the page is waited for: a loaded
# machine under the tests' load starts Chromium and runs the page's
# requests many times slower than a quiet one.
STATE_SECONDS = 60


def wait_for(check, seconds=STATE_SECONDS):
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            value = check()
        except OSError:
            value = None
        if value:
            return value
        time.sleep(0.1)
    return check()


# How often the driver is started when its port was taken between the
# choice and its start.
DRIVER_STARTS = 10

PR_SET_PDEATHSIG = 1
LIBC = ctypes.CDLL(None, use_errno=True)


def end_with_this_process():
    """What the driver runs between fork and exec: it is killed when this
    script ends, however it ends (a SIGKILL too, or the test program's end,
    which kills this script). The browser ends with the driver through its
    pipe (--remote-debugging-pipe)."""
    parent = os.getpid()

    def in_child():
        LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
        # This script may have ended before the request took hold.
        if os.getppid() != parent:
            os._exit(127)

    return in_child


def start_driver_once(driver, port):
    """Starts chromedriver on the port; the process once the driver says it
    listens, else None, and what the driver said."""
    process = subprocess.Popen([driver, "--port=%d" % port], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True, preexec_fn=end_with_this_process())
    said = []
    done = threading.Event()
    listening = []

    def read():
        for line in process.stdout:
            said.append(line)
            if "started successfully on port" in line:
                listening.append(True)
                done.set()
        done.set()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    done.wait(STATE_SECONDS)
    if not listening:
        process.kill()
        process.wait()
        reader.join(STATE_SECONDS)
        return None, "".join(said)
    return process, "".join(said)


def start_driver(driver):
    """Starts chromedriver on a free port outside the system's range for
    outgoing connections (loopbackport.py), on another one when the port was
    taken meanwhile, and returns the process and the port."""
    said = ""
    for _ in range(DRIVER_STARTS):
        port = free_port()
        if port is None:
            sys.exit("no free loopback port below the system's range for outgoing connections")
        process, said = start_driver_once(driver, port)
        if process is not None:
            return process, port
        if "port not available" not in said:
            break
    sys.exit("chromedriver did not start listening:\n" + said)


def main():
    driver, url, width, height, picture = sys.argv[1:6]
    files = [os.path.abspath(path) for path in sys.argv[6:]]
    process, port = start_driver(driver)
    base = "http://127.0.0.1:%d" % port
    try:
        wait_for(lambda: call(base, "GET", "/status").get("ready"))
        # Over a pipe to the driver rather than a port, the browser ends when
        # the driver does, however the driver ends.
        options = {"args": ["--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                            "--remote-debugging-pipe", "--window-size=%s,%s" % (width, height)]}
        session = call(base, "POST", "/session",
                       {"capabilities": {"alwaysMatch": {"goog:chromeOptions": options}}})["sessionId"]
        prefix = "/session/" + session
        try:
            call(base, "POST", prefix + "/url", {"url": url})

            def script(text, args=()):
                return call(base, "POST", prefix + "/execute/sync", {"script": text, "args": list(args)})

            # The description and the key list come in their own requests.
            wait_for(lambda: script("return document.getElementById('info').rows.length > 0 && "
                                    "(document.querySelectorAll('#keys button').length > 0 || "
                                    "!document.getElementById('nokeys').hidden);"))
            result = wait_for(lambda: script(PAGE_STATE))
            if result["keys"]:
                element = call(base, "POST", prefix + "/element", {"using": "css selector", "value": "#keys button"})
                call(base, "POST", prefix + "/element/%s/click" % list(element.values())[0], {})
                # The key's own line, not one the page showed before it (a
                # picture that did not come says so there too).
                result["status"] = wait_for(lambda: script(
                    "var t = document.getElementById('status').textContent;"
                    "return t.indexOf(arguments[0]) === 0 ? t : null;", [result["keys"][0]]))
            result["uploads"] = []
            for path in files:
                chooser = call(base, "POST", prefix + "/element", {"using": "css selector", "value": "#file"})
                call(base, "POST", prefix + "/element/%s/value" % list(chooser.values())[0], {"text": path})
                script("document.getElementById('sent').textContent = '';")
                button = call(base, "POST", prefix + "/element", {"using": "css selector", "value": "#send"})
                call(base, "POST", prefix + "/element/%s/click" % list(button.values())[0], {})
                result["uploads"].append(wait_for(lambda: script(
                    "var t = document.getElementById('sent').textContent;"
                    "return t && t.indexOf('Sending') !== 0 ? t : null;")))
            with open(picture, "wb") as out:
                out.write(base64.b64decode(call(base, "GET", prefix + "/screenshot")))
        finally:
            call(base, "DELETE", prefix)
    finally:
        process.terminate()
        process.wait(20)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
