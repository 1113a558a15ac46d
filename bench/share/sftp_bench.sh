#!/bin/bash
# The scan, Create's walk, the creation run and Create's paste on a real
# SFTP server read through sshfs, with 1 ms and 5 ms added to every round
# trip by a delay proxy, against find -type d and find | xargs mkdir -p
# through the same mount. sshd, the proxy and the mount are started and
# ended here, on loopback. Needs root (sshd's privilege separation folder,
# FUSE), openssh-server and sshfs; with gvfs-backends, gvfs-fuse and
# dbus-daemon it also measures the same server through GVfs's FUSE path,
# as GNOME Files, Nemo, Caja and Thunar hand it to the tools, under a
# private session bus, and with kio-fuse and kio-extras through kio-fuse, as
# Dolphin hands it over, under a bus and a home folder of its own (KIO's
# SFTP worker reads the server's key from the home folder of the user's
# account, so that folder is another one in a mount namespace of its own).
# Through each FUSE path it tells what a link made on the server shows as.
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
  rm -rf "$work" 2> /dev/null || { sleep 1; rm -rf "$work"; }
}
trap cleanup EXIT

# What a link on the server, src/link to a folder beside src, shows as
# through the FUSE path at $2: the type lstat gives, and whether the opening
# of a folder without following a link (as the held folders do it) takes it.
probe_link() {
  python3 - "$1" "$2/link" << 'PROBE'
import os, stat, sys
place, link = sys.argv[1], sys.argv[2]
mode = os.lstat(link).st_mode
kind = "a symbolic link" if stat.S_ISLNK(mode) else "a folder" if stat.S_ISDIR(mode) else "another entry"
try:
    os.close(os.open(link, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW))
    opened = "opened as a folder"
except OSError as error:
    opened = "refused (" + os.strerror(error.errno) + ")"
print(f"{place}: a link on the server shows as {kind}; opened without following a link: {opened}")
PROBE
}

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
    rm -rf "$work"/srv/t1 "$work"/srv/t2 "$work"/srv/t3 "$work"/srv/t4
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
  mkdir -p "$work"/srv/src/f{0..9}/f{0..9}/f{0..9} "$work"/srv/elsewhere
  gio mount "sftp://root@127.0.0.1:$port/"
  gvfs_srv="$work/run/gvfs/sftp:host=127.0.0.1,port=$port,user=root$work/srv"
  "$bench" --at "gvfs-fuse" "$gvfs_srv" true
  ln -s "$work/srv/elsewhere" "$work/srv/src/link"
  probe_link "gvfs-fuse" "$gvfs_srv/src"
  rm "$work/srv/src/link"
  gio mount -u "sftp://root@127.0.0.1:$port/" || true
  fusermount3 -uz "$work/run/gvfs" 2> /dev/null || true
else
  echo "GVfs's FUSE path is not installed (gvfs-backends, gvfs-fuse, dbus-daemon): its row is left out"
fi

# kio-fuse: its own bus and runtime folder; the home folder of root's account
# is one of our own only inside a mount namespace, where KIO's SFTP worker
# finds the server's key and ours.
kio_fuse=/usr/lib/x86_64-linux-gnu/libexec/kio-fuse
if [ -x "$kio_fuse" ] && command -v gdbus > /dev/null && command -v unshare > /dev/null; then
  mkdir -p "$work/kio/run" "$work/kio/home/.ssh"
  chmod 700 "$work/kio/run"
  cp "$work/etc/user_key" "$work/kio/home/.ssh/id_ed25519"
  cp "$work/etc/user_key.pub" "$work/kio/home/.ssh/id_ed25519.pub"
  printf '[127.0.0.1]:%s %s\n' "$port" "$(cut -d ' ' -f 1,2 "$work/etc/host_key.pub")" > "$work/kio/home/.ssh/known_hosts"
  rm -rf "$work"/srv
  mkdir -p "$work"/srv/src/f{0..9}/f{0..9}/f{0..9} "$work"/srv/elsewhere
  export bench work port kio_fuse
  export -f probe_link
  # A PID namespace too: what the bus starts for KIO (kiod5, kwalletd5) ends with it.
  unshare --mount --pid --fork --propagation private bash -c '
    set -euo pipefail
    mount --bind "$work/kio/home" "$(getent passwd "$(id -u)" | cut -d: -f6)"
    export HOME="$work/kio/home" XDG_RUNTIME_DIR="$work/kio/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/kio/run/bus" \
      QT_QPA_PLATFORM=offscreen
    dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" 2> /dev/null &
    bus=$!
    for _ in $(seq 100); do [ -S "$work/kio/run/bus" ] && break; sleep 0.05; done
    "$kio_fuse" -f > "$work/kio/kio-fuse.log" 2>&1 &
    fuse=$!
    trap "for m in \"\$work\"/kio/run/kio-fuse-*; do fusermount3 -uz \"\$m\" 2> /dev/null || true; done; kill \$fuse \$bus 2> /dev/null || true" EXIT
    srv=""
    for _ in $(seq 100); do
      srv=$(gdbus call --session --dest org.kde.KIOFuse --object-path /org/kde/KIOFuse \
        --method org.kde.KIOFuse.VFS.mountUrl "sftp://root@127.0.0.1:$port$work/srv" 2> /dev/null |
        sed -e "s/^(.//" -e "s/.,)\$//") && [ -d "$srv/src" ] && break
      sleep 0.1
    done
    [ -d "$srv/src" ] || { echo "kio-fuse did not mount the server"; exit 1; }
    "$bench" --at "kio-fuse" "$srv" true
    ln -s "$work/srv/elsewhere" "$work/srv/src/link"
    probe_link "kio-fuse" "$srv/src"
  '
else
  echo "kio-fuse is not installed (kio-fuse, kio-extras, util-linux): its row is left out"
fi
