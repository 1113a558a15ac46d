#!/bin/bash
# The scan, Create's walk, the creation run and Create's paste on a real
# SFTP server read through sshfs, with 1 ms and 5 ms added to every round
# trip by a delay proxy, against find -type d and find | xargs mkdir -p
# through the same mount. sshd, the proxy and the mount are started and
# ended here, on loopback. Needs root (sshd's privilege separation folder,
# FUSE), openssh-server and sshfs; with gvfs-backends, gvfs-fuse and
# dbus-daemon it also measures the same server through GVfs's FUSE path,
# as GNOME Files, Nemo, Caja and Thunar hand it to the tools, under a
# private session bus.
#
#   bench/share/sftp_bench.sh BUILD_FOLDER     (BENCH_LEVELS="3" for the small tree only)
set -euo pipefail

build=${1:?usage: sftp_bench.sh BUILD_FOLDER}
bench=$build/bench/share/bench_share
proxy=$build/bench/share/bench_delay_proxy
for program in /usr/sbin/sshd sshfs "$bench" "$proxy"; do
  command -v "$program" > /dev/null || { echo "$program is missing (openssh-server, sshfs, BRANCHWICK_BENCH)"; exit 1; }
done

work=$(mktemp -d /tmp/branchwick-sftp-bench.XXXXXX)
pids=()
cleanup() {
  fusermount3 -uz "$work/mount" 2> /dev/null || true
  fusermount3 -uz "$work/run/gvfs" 2> /dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

mkdir -p "$work/etc" "$work/mount" /run/sshd
ssh-keygen -q -t ed25519 -N '' -f "$work/etc/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/etc/user_key"
port=$(free_port)
cat > "$work/etc/sshd_config" << EOF
Port $port
ListenAddress 127.0.0.1
HostKey $work/etc/host_key
AuthorizedKeysFile $work/etc/user_key.pub
PasswordAuthentication no
KbdInteractiveAuthentication no
StrictModes no
UsePAM no
PidFile none
Subsystem sftp internal-sftp
PermitRootLogin prohibit-password
EOF
/usr/sbin/sshd -D -e -f "$work/etc/sshd_config" 2> "$work/sshd.log" &
pids+=($!)
for _ in $(seq 100); do (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null && break; sleep 0.05; done

# One mount through the proxy at a time; mounted afresh before each
# contender, so that no contender finds sshfs's or the kernel's caches warm.
mount_through() {
  fusermount3 -uz "$work/mount" 2> /dev/null || true
  sshfs -p "$1" -o IdentityFile="$work/etc/user_key",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null \
    -o BatchMode=yes,LogLevel=ERROR "root@127.0.0.1:$work/srv" "$work/mount"
}

for levels in ${BENCH_LEVELS-3 4}; do
  rm -rf "$work/srv"
  mkdir -p "$work/srv/src"
  if [ "$levels" = 3 ]; then
    mkdir -p "$work"/srv/src/f{0..9}/f{0..9}/f{0..9}
  else
    mkdir -p "$work"/srv/src/f{0..9}/f{0..9}/f{0..9}/f{0..9}
  fi
  for delay_us in 1000 5000; do
    # Four levels at +5 ms take the mkdir loop minutes: left out.
    [ "$levels" = 4 ] && [ "$delay_us" = 5000 ] && continue
    proxy_port=$(free_port)
    exec {feed}> >("$proxy" "$proxy_port" "$port" "$((delay_us / 2))")
    pids+=($!)
    sleep 0.2
    mount_through "$proxy_port"
    rm -rf "$work"/srv/t1 "$work"/srv/t2 "$work"/srv/t3
    "$bench" --at "sftp+$((delay_us / 1000))ms" "$work/mount" "$(declare -f mount_through); work='$work'; mount_through $proxy_port"
    fusermount3 -uz "$work/mount"
    exec {feed}>&-
  done
done

# GVfs's FUSE path under a session of our own: its bus, its runtime folder,
# an ssh that knows the server and the key.
gvfsd=/usr/libexec/gvfsd
if [ -x "$gvfsd" ] && [ -x /usr/libexec/gvfsd-fuse ] && [ -x /usr/libexec/gvfsd-sftp ] && command -v dbus-daemon > /dev/null; then
  mkdir -p "$work/run" "$work/bin"
  chmod 700 "$work/run"
  printf '[127.0.0.1]:%s %s\n' "$port" "$(cut -d ' ' -f 1,2 "$work/etc/host_key.pub")" > "$work/etc/known_hosts"
  printf 'IdentityFile %s\nUserKnownHostsFile %s\nStrictHostKeyChecking yes\nBatchMode yes\n' \
    "$work/etc/user_key" "$work/etc/known_hosts" > "$work/etc/ssh_config"
  printf '#!/bin/sh\nexec /usr/bin/ssh -F %s "$@"\n' "$work/etc/ssh_config" > "$work/bin/ssh"
  chmod 755 "$work/bin/ssh"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/bus" XDG_RUNTIME_DIR="$work/run" \
    PATH="$work/bin:$PATH" GVFS_REMOTE_VOLUME_MONITOR_IGNORE=1
  unset GIO_USE_VFS
  dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$work/run/bus" ] && break; sleep 0.05; done
  "$gvfsd" &
  pids+=($!)
  for _ in $(seq 300); do mountpoint -q "$work/run/gvfs" && break; sleep 0.05; done
  rm -rf "$work"/srv
  mkdir -p "$work"/srv/src/f{0..9}/f{0..9}/f{0..9}
  gio mount "sftp://root@127.0.0.1:$port/"
  "$bench" --at "gvfs-fuse" "$work/run/gvfs/sftp:host=127.0.0.1,port=$port,user=root$work/srv" true
  gio mount -u "sftp://root@127.0.0.1:$port/" || true
  fusermount3 -uz "$work/run/gvfs" 2> /dev/null || true
else
  echo "GVfs's FUSE path is not installed (gvfs-backends, gvfs-fuse, dbus-daemon): its row is left out"
fi
