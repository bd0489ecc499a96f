"""A port of the loopback address that nobody holds now, by the rule of
tests/support/loopbackport.h (freePort): below the ports the system hands
out for outgoing connections (/proc/sys/net/ipv4/ip_local_port_range), so
that the thousands of connections other tests make meanwhile cannot take
it, and free on both 127.0.0.1 and ::1, as a server of both binds it."""
import errno
import random
import socket

# The lowest port taken, well above the system's reserved ones.
LOWEST = 10000


def ephemeral_ports_from():
    try:
        with open("/proc/sys/net/ipv4/ip_local_port_range") as ports:
            return int(ports.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 32768


def bindable(port):
    """Whether a listening socket could take the port now, on either
    loopback address (one the system lacks does not count)."""
    for family, address in ((socket.AF_INET, "127.0.0.1"), (socket.AF_INET6, "::1")):
        try:
            probe = socket.socket(family, socket.SOCK_STREAM)
        except OSError:
            continue
        try:
            probe.bind((address, port))
        except OSError as error:
            if error.errno != errno.EADDRNOTAVAIL:
                return False
        finally:
            probe.close()
    return True


def free_port():
    """The port, or None when the range below the system's leaves none."""
    low = min(ephemeral_ports_from(), 65536)
    if low - LOWEST < 100:
        return None
    for _ in range(1000):
        port = random.randrange(LOWEST, low)
        if bindable(port):
            return port
    return None
