#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on a fresh Debian 12 machine.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
	SUDO="sudo"
fi

packages=(
	build-essential g++ cmake ninja-build pkg-config ccache
	libgtest-dev libgmock-dev googletest libbenchmark-dev
	nlohmann-json3-dev
	libassimp-dev
	libminizip-dev
	libcairo2-dev
	libpng-dev chromium-headless-shell fonts-roboto-unhinted
	clang libclang-rt-14-dev
	libcurl4-openssl-dev libssl-dev libcpp-httplib-dev
	libsecret-1-dev libsecret-tools gnome-keyring dbus dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
		missing+=("$p")
	fi
done

if [ "${#missing[@]}" -gt 0 ]; then
	$SUDO apt-get update -qq
	DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
