#!/usr/bin/env bash
# Builds Bullet for WebAssembly from Debian's source package of the very version the desktop links,
# single precision like Debian's default libraries, so physics steps give the same numbers on both.
# The result is cached outside the clone (~/.cache/longstride, or $LONGSTRIDE_CACHE) and reused while
# the source version and these flags stay the same. Prints the install prefix on its last line.
set -euo pipefail

cache="${LONGSTRIDE_CACHE:-$HOME/.cache/longstride}"
version="$(dpkg-query -W -f='${Version}' libbullet-dev 2>/dev/null || true)"
if [ -z "$version" ]; then
  echo "web_bullet: libbullet-dev is not installed; run scripts/setup_web.sh first" >&2
  exit 1
fi
prefix="$cache/bullet-wasm-$version"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

src="$cache/src"
mkdir -p "$src"
upstream="${version%-*}"  # 3.24+dfsg-2 -> 3.24+dfsg
tarball="$src/bullet_${upstream}.orig.tar.xz"
if [ ! -f "$tarball" ]; then
  (cd "$src" && apt-get source -qq --download-only "bullet=$version") >&2 || {
    echo "web_bullet: apt-get source bullet failed; scripts/setup_web.sh enables the source lists" >&2
    exit 1
  }
fi

work="$cache/bullet-wasm-build-$version"
rm -rf "$work"
mkdir -p "$work"
tar -xf "$tarball" -C "$work"
root="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
# Only the three libraries the engine links; no demos, extras or tests (Debian's debian/rules flags
# otherwise, float32 flavour).
emcmake cmake -S "$root" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DCMAKE_CXX_FLAGS="-ffp-contract=off" >&2
cmake --build "$work/build" -j "${LONGSTRIDE_JOBS:-2}" --target BulletDynamics BulletCollision LinearMath >&2
# Installed library by library: the whole tree's install would want the libraries not built.
for lib in LinearMath BulletCollision BulletDynamics; do
  cmake --install "$work/build/src/$lib" >&2
done
mkdir -p "$prefix/include/bullet"
cp "$root"/src/btBullet*Common.h "$prefix/include/bullet/"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
