#!/usr/bin/env bash
# The browser build's test: installs what it needs (scripts/setup_web.sh --test), builds the page into
# build/web/ (Bullet for wasm comes from ~/.cache/longstride after the first time) and plays it in
# headless Chromium as a phone (tests/web/phone_browser_test.py).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup_web.sh --test
scripts/web.sh --build-only
exec /usr/bin/python3 tests/web/phone_browser_test.py
