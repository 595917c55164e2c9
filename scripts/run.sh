#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in shop and backend on a free port, and
# starts the app against it. The stand-in stops when the app exits.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target parvel parvel-standin

out=$(mktemp -d)
standin_pid=""
cleanup() {
  if [ -n "$standin_pid" ]; then
    kill "$standin_pid" 2>/dev/null || true
    wait "$standin_pid" 2>/dev/null || true
  fi
  rm -rf "$out"
}
trap cleanup EXIT INT TERM

mkfifo "$out/standin.out"
# The backend id and client key are the app's built-in ones (src/dravik/model/ConfigModel.cpp).
# The test hooks under /__admin hand any local process the run's data: only when asked for
# (PARVEL_STANDIN_ADMIN_HOOKS=1).
admin_hooks=()
if [ "${PARVEL_STANDIN_ADMIN_HOOKS:-0}" = 1 ]; then admin_hooks=(--admin-hooks); fi
PARVEL_STANDIN_CLIENT_KEY=PvAppKey00000001 build/default/standin/parvel-standin --port 0 \
  --log "$out/requests.log" --app-id PvAppId000000001 "${admin_hooks[@]}" >"$out/standin.out" 2>"$out/standin.err" &
standin_pid=$!

# The first line the stand-in prints is its REST base URL, ending in "/api/".
base_url=""
exec 3<"$out/standin.out"
if ! IFS= read -r -t 30 base_url <&3 || [[ "$base_url" != http*"/api/" ]]; then
  echo "run.sh: the stand-in did not start:" >&2
  cat "$out/standin.err" >&2
  exit 1
fi
# Keep draining its output so it never blocks on a full pipe.
cat <&3 >/dev/null &
exec 3<&-

export PARVEL_BASE_URL="$base_url"
export PARVEL_BACKEND_URL="${base_url%/api/}/backend/"
echo "run.sh: stand-in at $PARVEL_BASE_URL (backend $PARVEL_BACKEND_URL)"

status=0
build/default/src/parvel "$@" || status=$?
exit "$status"
