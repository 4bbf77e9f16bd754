#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job on the sample data in examples/:
# a form report over the sample customers, one customer sheet per record in one document.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
job="$PWD/build/main-job"
mkdir -p "$job/out"
export MERVOLT_HOME="${MERVOLT_HOME:-$job/home}"
cd "$job"
"$OLDPWD/build/bin/mervolt_form_report" "$OLDPWD/examples/blanks/customer-sheet.rtf" out/customers.doc "$OLDPWD/examples/data"
echo "Result: $job/out/customers.doc (RTF; opens in the word processor: build/bin/wordhost $job/out/customers.doc)"
