#!/bin/bash
# Lays out the device folder as on the device: the programs in app/bin, the
# data folders beside it, configfs/ and the simulated board in board/.
#
#   assemble-device.sh SOURCE_DIR BINARY_DIR [DEVICE_DIR]
#
# DEVICE_DIR defaults to SOURCE_DIR/build/device. The repository's device/
# tree is copied over the folder; board/board.conf is written only when it is
# missing, so knobs set there survive a rebuild, and what the programs wrote
# (configfs/, board/dev/, board/commands.log) stays.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
binary_dir=$2
device=${3:-$source_dir/build/device}

# board/ is the unit's root as the programs see it: /tmp, where the meter
# leaves its exit marker for the start script (and its logs), exists on every
# unit, so it exists here too.
mkdir -p "$device/app/bin" "$device/configfs" "$device/board/dev" "$device/board/bin" "$device/board/home" \
         "$device/board/tmp"
for folder in dsp dsp-sdi fpga scale fonts/fastfont language webinterface icons images \
              demowave testpresets oem; do
    mkdir -p "$device/app/$folder"
done

for program in instruments presetconv bootenv boardprobe simpanel; do
    for candidate in "$binary_dir/$program" "$binary_dir/tools/$program/$program"; do
        if [[ -x "$candidate" ]]; then
            cp -f "$candidate" "$device/app/bin/$program"
            break
        fi
    done
done

# The compiled translation files, one folder per language.
for translation in "$binary_dir"/language/*/instruments.qm; do
    [[ -f "$translation" ]] || continue
    language=$(basename "$(dirname "$translation")")
    mkdir -p "$device/app/language/$language"
    cp -f "$translation" "$device/app/language/$language/instruments.qm"
done

if [[ -d "$source_dir/device" ]]; then
    tar -C "$source_dir/device" --exclude=./board/board.conf -cf - . | tar -C "$device" -xf -
fi
if [[ ! -f "$device/board/board.conf" ]]; then
    if [[ -f "$source_dir/device/board/board.conf" ]]; then
        cp "$source_dir/device/board/board.conf" "$device/board/board.conf"
    else
        : > "$device/board/board.conf"
    fi
fi

# Placeholder images: the signal processors and the FPGA of the simulated
# board take any bytes, and each placeholder says what it stands for. A real
# image put into device/app/ is never replaced.
placeholder() {
    local file=$1 text=$2
    [[ -e "$file" ]] || printf '%-63s\n' "$text" > "$file"
}
for image in BASISA.PBL BASISB.PBL MULTICOR.PBL RTA.PBL VECSCOPE.PBL VECDUAL.PBL; do
    for folder in dsp dsp-sdi; do
        placeholder "$device/app/$folder/$image" "placeholder signal-processor image $folder/$image"
    done
done
for image in kv5-sdi.rbf kv5-sdi-16.rbf; do
    placeholder "$device/app/fpga/$image" "placeholder FPGA image fpga/$image"
done
# The menus' icon pictures, drawn by our own generator; icons put into
# device/app/icons are kept.
python3 "$source_dir/scripts/make-icons.py" "$device/app/icons"
echo "device folder: $device"
