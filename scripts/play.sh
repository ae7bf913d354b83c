#!/usr/bin/env bash
# Sets everything up, builds and starts the game from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
if [ -x build/bin/DEEP_VEIN ]; then
  exec build/bin/DEEP_VEIN
fi
echo "The game window is not built yet. Built so far in build/bin:"
ls build/bin
