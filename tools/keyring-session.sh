#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with a fresh, unlocked Secret Service keyring
# (gnome-keyring-daemon), so the portal token's protected storage is the real thing and nothing
# touches the user's own keyring. The keyring lives in a throwaway data folder that is removed
# afterwards; its password is a throwaway too.
#
#   tools/keyring-session.sh <command> [args...]
set -euo pipefail
if [ "$#" -eq 0 ]; then
	echo "usage: $0 <command> [args...]" >&2
	exit 2
fi
for tool in dbus-run-session gnome-keyring-daemon; do
	if ! command -v "$tool" >/dev/null; then
		echo "$0: $tool is missing (tools/install-deps.sh installs it)" >&2
		exit 2
	fi
done

home="$(mktemp -d "${TMPDIR:-/tmp}/qv-keyring.XXXXXX")"
trap 'rm -rf "$home"' EXIT
mkdir -m 0700 "$home/data" "$home/runtime"
export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
# Tests that need the keyring look for this.
export QV_KEYRING_SESSION=1
# The daemon runs in the foreground of the session, so it is stopped by its own id when the
# command ends, whatever state it is in; the command starts once the Secret Service is on the bus.
dbus-run-session -- bash -c '
	printf "%s" "qv-throwaway-$$" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
	daemon=$!
	for _ in $(seq 100); do
		if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
			org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; then
			break
		fi
		sleep 0.05
	done
	status=0
	"$@" || status=$?
	kill "$daemon" 2>/dev/null || true
	wait "$daemon" 2>/dev/null || true
	exit "$status"' keyring-session "$@" 2> >(grep -v "Failed to set fd limit" >&2)
