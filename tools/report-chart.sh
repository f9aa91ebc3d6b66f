#!/bin/sh
# Makes the README's picture of the shipped catalogue's economy: the designer's report of the first 30 days
# (seed 1), its page photographed by headless Chromium (top two rows of charts).
#   tools/report-chart.sh [BUILD_DIR]      (default build/dev; writes docs/levels-report.png)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/dev"}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/exact-change" levels report "$root/assets/serverconfig.json" --days 30 --seed 1 --out "$out/report"
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    echo "report-chart: needs chromium (apt-get install chromium)" >&2
    exit 2
fi
mkdir -p "$root/docs"
"$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1640,1110 \
    --screenshot="$root/docs/levels-report.png" "file://$out/report/report.html" 2>/dev/null
echo "docs/levels-report.png written"
