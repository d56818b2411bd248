#!/usr/bin/env python3
"""The maintainers' collector prints each event once, hides keys and device ids, refuses on request and
answers a broken batch with 400. Run by CTest: collector_test.py <path of analytics_collector.py>."""

import json
import subprocess
import sys
import urllib.error
import urllib.request


def post(url, body):
    request = urllib.request.Request(url, data=body, headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=5) as reply:
            return reply.status
    except urllib.error.HTTPError as error:
        return error.code


def main():
    collector = subprocess.Popen([sys.executable, sys.argv[1], "--port", "0", "--refuse", "1"],
                                 stdout=subprocess.PIPE, text=True)
    try:
        first = collector.stdout.readline()
        url = first.split()[-1]
        batch = json.dumps({"api_key": "AMP-SECRET-KEY", "events": [
            {"event_type": "bi_install", "insert_id": "a-1",
             "event_properties": {"appsflyer_device_id": "1710064800000-123"}},
            {"event_type": "game_complete_load", "insert_id": "a-2", "event_properties": {"level_number": 1}},
        ]}).encode()
        statuses = [post(url, batch), post(url, batch), post(url, batch), post(url, b"{not json")]
        assert statuses == [503, 200, 200, 400], statuses
    finally:
        collector.terminate()
    output = collector.communicate(timeout=5)[0]
    lines = [line for line in output.splitlines() if line.startswith("[")]
    assert len(lines) == 2, output
    assert " bi_install " in lines[0] and " game_complete_load " in lines[1], output
    assert "AMP-SECRET-KEY" not in output and "1710064800000-123" not in output, output
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
