#!/bin/bash
# Lays out build/device/ as on the device: the programs in app/bin, the data
# folders beside it, configfs/ and the simulated board in board/.
set -euo pipefail
source_dir=$1
binary_dir=$2
device="$source_dir/build/device"

mkdir -p "$device/app/bin" "$device/configfs" "$device/board/dev" "$device/board/bin"
for folder in dsp dsp-sdi fpga scale fonts/fastfont language webinterface icons images \
              demowave testpresets oem; do
    mkdir -p "$device/app/$folder"
done

for program in instruments presetconv bootenv boardprobe; do
    for candidate in "$binary_dir/$program" "$binary_dir/tools/$program/$program"; do
        if [[ -x "$candidate" ]]; then
            cp -f "$candidate" "$device/app/bin/$program"
            break
        fi
    done
done

if [[ -d "$source_dir/device" ]]; then
    cp -rf "$source_dir/device/." "$device/"
fi
[[ -f "$device/board/board.conf" ]] || cp -f "$source_dir/docs/board.conf.example" "$device/board/board.conf" 2>/dev/null || touch "$device/board/board.conf"
echo "device folder: $device"
