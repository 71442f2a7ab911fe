#!/usr/bin/env bash
# Installs what the browser build needs beyond scripts/setup.sh: Debian's emscripten (its system
# libraries come prebuilt and its cache is frozen, so nothing is downloaded), the JS parser its
# optimiser loads, and the source list that `apt-get source bullet` reads. With --test, also the
# headless Chromium and its driver for scripts/web_test.py. Idempotent.
set -euo pipefail

packages=(emscripten node-acorn libbullet-dev python3 ninja-build cmake xz-utils)
if [ "${1:-}" = "--test" ]; then packages+=(chromium chromium-driver python3-selenium python3-pil); fi

if [ "$(id -u)" -eq 0 ]; then as_root=(); elif command -v sudo >/dev/null 2>&1; then as_root=(sudo); else as_root=(false); fi

# Source packages are not in the default lists; add them beside the binary ones (web build only).
sources=/etc/apt/sources.list.d/longstride-src.sources
updated=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" | "${as_root[@]}" tee "$sources" >/dev/null
  "${as_root[@]}" apt-get update -qq
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup_web: installing ${missing[*]}" >&2
[ "$updated" -eq 1 ] || "${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
