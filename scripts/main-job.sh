#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job on the sample data in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
echo "Built programs:"
ls build/bin | grep -v '^test_' | sed 's/^/  /' || true
