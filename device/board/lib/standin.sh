# Stand-in for the external programs of the device on the simulated board,
# sourced by every program in bin/ (sbin/ links to those); the name called
# decides what the call answers. Each call appends one line, the name and its
# arguments, to <board>/commands.log and touches nothing of the host: no
# reboot, no mount, no module, no file removed or copied.
#
# Knobs from <board>/board.conf (see docs/simboard.md):
#   bin.fail     names that fail: "mount" exits 1, "firmware-update:3" exits 3;
#                a failing stand-in says so on standard error
#   net.address, net.netmask, net.gateway   what ifconfig and route report
#   mount.loop0  a folder below the board that stands in for the file system
#                on /dev/loop0: mount makes the mount point show it, umount
#                takes it away again
set -u
name=$(basename "$(readlink -f "$0")")
board=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)

knob() {
    local key=${1//./\\.} value
    value=$(sed -n "s/^[[:space:]]*${key}[[:space:]]*=[[:space:]]*//p" "$board/board.conf" 2>/dev/null |
            tail -n 1 | sed 's/[[:space:]]*$//')
    if [[ -z "$value" ]] && ! grep -q "^[[:space:]]*${key}[[:space:]]*=" "$board/board.conf" 2>/dev/null; then
        value=$2
    fi
    printf '%s' "$value"
}

printf '%s\n' "$name${*:+ $*}" >> "$board/commands.log"

for entry in $(knob bin.fail "" | tr ',' ' '); do
    if [[ "${entry%%:*}" == "$name" ]]; then
        status=1
        [[ "$entry" == *:* ]] && status=${entry#*:}
        echo "$name: simulated failure" >&2
        exit "$status"
    fi
done

address=$(knob net.address 192.168.1.100)
netmask=$(knob net.netmask 255.255.255.0)
gateway=$(knob net.gateway 192.168.1.1)

# Network and broadcast address of $address with $netmask.
network() {
    local IFS=. a m i out=() bcast=()
    read -r -a a <<< "$address"
    read -r -a m <<< "$netmask"
    for i in 0 1 2 3; do
        out+=($(( ${a[i]:-0} & ${m[i]:-0} )))
        bcast+=($(( (${a[i]:-0} & ${m[i]:-0}) | (255 & ~${m[i]:-0}) )))
    done
    echo "${out[*]} ${bcast[*]}"
}

ifconfig_eth0() {
    echo "eth0      Link encap:Ethernet  HWaddr 02:00:00:00:00:01  "
    if [[ -n "$address" ]]; then
        local net
        net=$(network)
        echo "          inet addr:$address  Bcast:${net#* }  Mask:$netmask"
    fi
    echo "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1"
    echo "          RX packets:0 errors:0 dropped:0 overruns:0 frame:0"
    echo "          TX packets:0 errors:0 dropped:0 overruns:0 carrier:0"
    echo "          collisions:0 txqueuelen:1000 "
    echo "          RX bytes:0 (0.0 B)  TX bytes:0 (0.0 B)"
    echo ""
}

ifconfig_lo() {
    echo "lo        Link encap:Local Loopback  "
    echo "          inet addr:127.0.0.1  Mask:255.0.0.0"
    echo "          UP LOOPBACK RUNNING  MTU:16436  Metric:1"
    echo "          RX packets:0 errors:0 dropped:0 overruns:0 frame:0"
    echo "          TX packets:0 errors:0 dropped:0 overruns:0 carrier:0"
    echo "          collisions:0 txqueuelen:0 "
    echo "          RX bytes:0 (0.0 B)  TX bytes:0 (0.0 B)"
    echo ""
}

route_table() {
    local any=$1 net
    echo "Kernel IP routing table"
    echo "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface"
    if [[ -n "$gateway" ]]; then
        printf '%-15s %-15s %-15s %-5s %-6s %-6s %3s %s\n' "$any" "$gateway" 0.0.0.0 UG 0 0 0 eth0
    fi
    if [[ -n "$address" ]]; then
        net=$(network)
        printf '%-15s %-15s %-15s %-5s %-6s %-6s %3s %s\n' "${net% *}" 0.0.0.0 "$netmask" U 0 0 0 eth0
    fi
}

# The mount point of "mount [-t type] /dev/loop0 <point>" becomes a link to
# the folder of the knob mount.loop0, relative so that it stays inside
# the board; umount turns it back into an empty folder. Without the knob both
# only log.
mount_standin() {
    local args=("$@") count=$#
    (( count >= 2 )) || return 0
    local device=${args[count - 2]} point=${args[count - 1]}
    local folder
    folder=$(knob "mount.${device##*/}" "")
    [[ -n "$folder" ]] || return 0
    local target="$board/${point#/}"
    target=${target%/}
    # Only an empty folder (or nothing) can be mounted on.
    if [[ -L "$target" ]] || { [[ -e "$target" ]] && ! rmdir "$target" 2>/dev/null; }; then
        echo "mount: $point: mount point busy" >&2
        exit 32
    fi
    mkdir -p "$(dirname "$target")"
    ln -s "$(realpath -m --relative-to="$(dirname "$target")" "$board/${folder#/}")" "$target"
}

umount_standin() {
    local target="$board/${1#/}"
    target=${target%/}
    if [[ -L "$target" ]]; then
        rm "$target"
        mkdir "$target"
    fi
}

case "$name" in
mount) mount_standin "$@" ;;
umount) (( $# >= 1 )) && umount_standin "${@: -1}" ;;
ifconfig)
    # Without arguments (or with an interface name) ifconfig reports; with
    # more it would configure, which a stand-in only logs.
    case "$*" in
    "") ifconfig_eth0; ifconfig_lo ;;
    eth0) ifconfig_eth0 ;;
    lo) ifconfig_lo ;;
    esac
    ;;
route)
    case "$*" in
    "") route_table default ;;
    -n) route_table 0.0.0.0 ;;
    esac
    ;;
esac
exit 0
