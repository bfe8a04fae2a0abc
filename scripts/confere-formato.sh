#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as .clang-format writes it (formatting only; run
# `clang-format -i` on the files it names to mend them).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
