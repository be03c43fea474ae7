#!/usr/bin/env bash
# Installs the build into a fresh prefix, validates the desktop files with the freedesktop validators
# (when the machine has them) and starts the installed game headless from elsewhere, with nothing of the
# source tree to lean on: it must find its assets under the prefix.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)/prefix"
trap 'rm -rf "$(dirname "$prefix")"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/hush share/applications/com.hushgames.hush.desktop share/metainfo/com.hushgames.hush.metainfo.xml \
         share/man/man6/hush.6 share/hush/assets/scenes/game.json; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
for size in 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/com.hushgames.hush.png"
  [ -s "$icon" ] || { echo "missing icon: $icon"; exit 1; }
  # The PNG's own header says its size: bytes 16-23 hold width and height.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || { echo "icon $size is ${w}x${h}"; exit 1; }
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/com.hushgames.hush.desktop"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.hushgames.hush.metainfo.xml" >/dev/null
else
  echo "appstreamcli not installed: metainfo not validated"
fi
man --warnings -l "$prefix/share/man/man6/hush.6" >/dev/null 2>"$prefix/man.log" || true
if [ -s "$prefix/man.log" ]; then cat "$prefix/man.log"; exit 1; fi

cd "$(dirname "$prefix")"
version="$(env -u HUSH_ASSETS "$prefix/bin/hush" --version)"
echo "$version" | grep -qx "assets: $prefix/share/hush/assets" || { echo "installed game reads assets from: $version"; exit 1; }
env -u HUSH_ASSETS ALSOFT_DRIVERS=null "$prefix/bin/hush" --headless --scene game --frames 30 --data-dir "$prefix/data"
echo "installed into $prefix and started"
