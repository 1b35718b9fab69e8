#!/usr/bin/env bash
# Runs the README's test command the way a new user meets it: on a fresh, minimal Debian 12 root
# made with debootstrap, holding only Debian's archive, git and a clone of this repository's HEAD
# (commit first: uncommitted changes are not in the clone). Then checks that scripts/web.sh
# serves the site there. Takes about half an hour; not part of the test command.
#
# Usage (as root): bash scripts/fresh-debian-test.sh [--root DIR] [--keep] [--mirror URL]
#   --root DIR    where to build the root (default: a new folder under /var/tmp)
#   --keep        leave the root in place afterwards, for looking around in it
#   --mirror URL  Debian mirror (default: http://deb.debian.org/debian)
#
# The root gets the machine's certificate authorities, npm's global settings and apt's own
# settings, so that the npm registry and the archive answer there as they do here; nothing else
# of the machine's goes in.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
root= keep=0 mirror=http://deb.debian.org/debian
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --mirror) mirror=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
if [ "$(id -u)" -ne 0 ]; then
  echo "run as root: debootstrap, chroot and mount need it" >&2
  exit 2
fi
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap </dev/null
[ -n "$root" ] || root=$(mktemp -d /var/tmp/nemoka-fresh.XXXXXX)
mkdir -p "$root"
root=$(cd "$root" && pwd)
case "$root" in /|/usr|/etc|/var|/tmp|/home|/root) echo "refusing to use $root as the root" >&2; exit 2 ;; esac

mounted=()
cleanup() {
  local status=$?
  # Whatever the test left running inside (servers, buses) holds the mounts: end it first.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null || true
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  if [ "$keep" = 1 ]; then
    echo "the root is kept at $root"
  elif [ -n "$root" ] && ! grep -q " $root/" /proc/mounts; then
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT INT TERM

mnt() { # mnt <what> <target below the root> [mount options...]
  local target="$root$2"
  mkdir -p "$target"
  mount "${@:3}" "$1" "$target"
  mounted+=("$target")
}

echo "== debootstrap into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"

# A fresh Debian 12 also has its updates and security suites.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The machine's certificate authorities, apt's settings and npm's global settings.
mkdir -p "$root/usr/local/share/ca-certificates" "$root/etc/ssl/certs" "$root/usr/etc"
cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
[ -f /etc/ssl/certs/ca-certificates.crt ] && cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/"
for f in /etc/apt/apt.conf.d/*; do
  case "$(basename "$f")" in docker-*|20packagekit|50appstream|*postgresql*) ;; *) cp "$f" "$root/etc/apt/apt.conf.d/" ;; esac
done
for f in /etc/npmrc /usr/etc/npmrc; do [ -f "$f" ] && cp "$f" "$root$f"; done

mnt proc /proc -t proc
mnt sysfs /sys -t sysfs
mnt /dev /dev --rbind
mnt tmpfs /dev/shm -t tmpfs -o mode=1777
mnt tmpfs /run -t tmpfs -o mode=755
mnt tmpfs /tmp -t tmpfs -o mode=1777

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive CI=true "$@"
}

echo "== git, as the new user installs it"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends git ca-certificates >/dev/null
git clone -q "$here" "$root/root/nemoka"
echo "cloned $(git -C "$root/root/nemoka" log -1 --format='%h %s')"

echo "== the README's test command: bash scripts/test.sh"
start=$(date +%s)
in_root bash -c 'cd /root/nemoka && bash scripts/test.sh </dev/null'
echo "== the test command passed in $(($(date +%s) - start)) s, with $(in_root node --version) from $(in_root dpkg-query -W -f='${Package} ${Version}' nodejs)"

echo "== bash scripts/web.sh serves the site"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
in_root bash -c "cd /root/nemoka && exec bash scripts/web.sh --port $port" >"$root/tmp/web.log" 2>&1 &
server=$!
served=0
for _ in $(seq 1 600); do
  if python3 - "$port" <<'EOF' 2>/dev/null; then served=1; break; fi
import sys, urllib.request
base = f"http://127.0.0.1:{sys.argv[1]}/"
page = urllib.request.urlopen(base, timeout=5).read().decode()
wasm = urllib.request.urlopen(base + "nemoka.wasm", timeout=5)
assert "<html" in page and wasm.headers["Content-Type"] == "application/wasm"
EOF
  kill -0 "$server" 2>/dev/null || break
  sleep 1
done
kill "$server" 2>/dev/null || true
if [ "$served" != 1 ]; then
  echo "scripts/web.sh did not serve the site:" >&2
  tail -20 "$root/tmp/web.log" >&2
  exit 1
fi
echo "== scripts/web.sh served the page and nemoka.wasm as application/wasm on port $port"
echo "fresh Debian 12: passed"
