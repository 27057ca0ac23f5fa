#!/usr/bin/env bash
# The simplest talking DJ there is, for bench/run to compare against: it waits on MPD's player
# events (mpc idle player) and, at each change of song, has espeak-ng say a comment about the
# new song at once, while that song already plays. It reacts as soon as MPD does, but it talks
# over the music.
#
#   mpc-idle-espeak.sh [--silent]
#
# MPD_HOST and MPD_PORT choose the MPD (mpc reads them); a stopped MPD is started. --silent
# says nothing. With BENCH_LOG set, the moment each espeak-ng starts is appended to that file
# ("$EPOCHREALTIME speak WORDS").
set -euo pipefail

silent=0
[[ ${1:-} == --silent ]] && silent=1
comments=("Here is %s." "Now %s.")
said=0
last=

[[ -n $(mpc current) ]] || mpc -q play
while true; do
  song=$(mpc current -f '%position% %title%')
  if [[ -n $song && $song != "$last" ]]; then
    last=$song
    if ((silent == 0)); then
      # shellcheck disable=SC2059 # the comments are the formats
      printf -v words "${comments[said % ${#comments[@]}]}" "${song#* }"
      said=$((said + 1))
      [[ -z ${BENCH_LOG:-} ]] || echo "$EPOCHREALTIME speak $words" >>"$BENCH_LOG"
      espeak-ng "$words" &
    fi
  fi
  mpc idle player >/dev/null
done
