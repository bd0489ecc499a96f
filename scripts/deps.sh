#!/bin/bash
# Installs the Debian packages the build and the tests need, when missing.
# Quiet when everything is there already.
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache pkg-config
    qtbase5-dev qttools5-dev qttools5-dev-tools libts-dev fonts-dejavu-core fonts-liberation
    libgtest-dev libgmock-dev libbenchmark-dev
    libebur128-dev clang libclang-rt-14-dev
    libpixman-1-dev xvfb xdotool x11-apps
    chromium chromium-driver python3
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "installing: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
    echo "error: run as root to install the missing packages" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
