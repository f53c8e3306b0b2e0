#!/bin/sh
# The npm package as a user gets it: `npm pack` in the build tree, the
# tarball installed (offline: it has no dependencies) into a project of its
# own, and the package's example run from there. npm's cache and every file
# stay under WORK. With TARBALL, that tarball (the one `cmake --install`
# puts in share/arcwell/wasm) is installed instead of one packed here.
#
# Usage: package_test.sh PACKAGE_DIR WORK [TARBALL]
set -eu
package=$1
work=$2
rm -rf "$work"
mkdir -p "$work/project"
export npm_config_cache="$work/npm-cache" npm_config_update_notifier=false \
  npm_config_audit=false npm_config_fund=false npm_config_loglevel=error

if [ $# -ge 3 ]; then
  cp "$3" "$work/"
  tarball=$(basename "$3")
else
  tarball=$(cd "$package" && npm pack --pack-destination "$work" | tail -n 1)
fi
test -f "$work/$tarball"
tar -tzf "$work/$tarball" | sort | tee "$work/contents"
for file in package.json index.js index.d.ts arcwell-module.js example.js README.md; do
  grep -qx "package/$file" "$work/contents" || { echo "missing from the package: $file" >&2; exit 1; }
done

cd "$work/project"
printf '{"name": "host", "version": "1.0.0", "private": true}\n' > package.json
npm install --offline "$work/$tarball"
node node_modules/arcwell/example.js | tee "$work/example.out"
grep -q '^drive: carry 268\.5 yd' "$work/example.out"
grep -q '^refused (out-of-range): ball speed 250 mph is not below 200 mph$' "$work/example.out"
