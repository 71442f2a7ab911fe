#!/usr/bin/env bash
# The Debian package of a build tree, as a player gets it: made with CPack, unpacked with `dpkg -x`
# into a temporary root and played from there. The unpacked game must find the content it carries
# (not the build machine's source tree), keep its save in $XDG_DATA_HOME/longstride, and draw a
# screenshot; the package must name the Debian libraries it needs and carry its desktop entry and icons.
# Usage: deb_package_test.sh CPACK BUILD_DIR VERSION REPLAY
set -euo pipefail
cpack="$1" build="$2" version="$3" replay="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/out/longstride_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = longstride ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version: $(field Version), the project's is $version"
depends="$(field Depends)"
for library in libsdl2 libbullet libegl libgles libstdc++ fonts-dejavu-core; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
game="$root/usr/bin/longstride"
[ -x "$game" ] || fail "no executable usr/bin/longstride in the package"
for file in usr/share/longstride/build.json usr/share/longstride/main.json usr/share/applications/longstride.desktop \
            usr/share/doc/longstride/copyright usr/share/doc/longstride/changelog.gz usr/share/man/man6/longstride.6.gz; do
  [ -f "$root/$file" ] || fail "the package lacks $file"
done
# A PNG's width and height are the two big-endian words after its IHDR tag.
for size in 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/longstride.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(od -An -tx1 -j12 -N12 "$icon" | tr -d ' \n')" = "$(printf '49484452%08x%08x' "$size" "$size")" ] ||
    fail "the ${size}x${size} icon is not a ${size}x${size} PNG"
done
grep -qx 'Exec=longstride' "$root/usr/share/applications/longstride.desktop" || fail "the desktop entry does not start longstride"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/usr/share/applications/longstride.desktop"; fi

# The player's environment: an XDG data folder of their own, a home without the game's folder.
export XDG_DATA_HOME="$work/xdg" HOME="$work/home"
mkdir -p "$HOME"
checked="$("$game" check)" || fail "check of the installed content failed: $checked"
grep -qF "the content in $root/usr/share/longstride is sound" <<<"$checked" || fail "check read other content: $checked"

"$game" --headless --seconds 5 --replay "$replay" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the headless run failed"; }
save="$XDG_DATA_HOME/longstride/prefs.json"
# Five seconds into level 1 the store holds the upgrade levels the start screen wrote.
[ -f "$save" ] && grep -q '"UpgradeButtonlvlPowerLegs"' "$save" || fail "no save in $save: $(ls -R "$work/xdg")"
[ -f "$XDG_DATA_HOME/longstride/longstride.log" ] || fail "no log beside the save"
[ ! -e "$HOME/.local/share/longstride" ] || fail "the game wrote to ~/.local/share although XDG_DATA_HOME is set"

ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --screenshot "$work/shot.png" --at 1 >"$work/shot.log" 2>&1 ||
  { cat "$work/shot.log"; fail "the screenshot failed"; }
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the screenshot is not a PNG"
echo ok
