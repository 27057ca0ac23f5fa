# The tests' and the demo's songs: short tones of sox with tags, made once in a folder.
# Sourced by private-mpd and private-desktop-player; the caller sets song_count and
# song_seconds (and song_spread=1 for songs of lengths spread over the half second after
# song_seconds) and calls make_songs DIR.

# artist|title|tone in Hz; the queue holds them in this order, then the songs --songs asks for
# beyond these
songs=(
  "Mr. Blue|Rain Again|440"
  "The Night Owls|Midnight Drive|523.25"
  "Sunny Day|Happy Summer|659.25"
  "DJ Ivory|Love in the Rain|783.99"
  "Lena Frost|Northern Lights|880"
)

make_song() { # file seconds tone [tag...]
  local file=$1 seconds=$2 tone=$3 tag
  shift 3
  [[ -s $file ]] && return 0
  sox -q -n -r 44100 -c 2 "$file.tmp.ogg" synth "$seconds" sine "$tone" fade q 0.05 "$seconds" 0.05 vol 0.5
  local tags=()
  for tag in "$@"; do tags+=(-t "$tag"); done
  [[ ${#tags[@]} -gt 0 ]] && vorbiscomment -w "${tags[@]}" "$file.tmp.ogg"
  mv "$file.tmp.ogg" "$file"
}

# the file of the Nth queued song (from 1) in DIR/music: 01.ogg, 02.ogg ... for two seconds,
# 01-70s.ogg ... for other lengths, 01-3s-spread.ogg ... for spread ones, so songs of
# different lengths never share a file
song_file() {
  local name
  printf -v name '%02d' "$1"
  ((song_seconds == 2 && ${song_spread:-0} == 0)) || name+="-${song_seconds}s"
  ((${song_spread:-0} == 0)) || name+="-spread"
  echo "$name.ogg"
}

# the length of the Nth song in seconds: song_seconds, or with song_spread a little more, the
# Nth of a sequence that covers the half second evenly (steps of the golden ratio), so that a
# player looked at twice a second finds the songs' ends at every moment of its cycle
song_length() {
  local ms=$((song_seconds * 1000))
  ((${song_spread:-0} == 0)) || ms=$((ms + $1 * 618034 % 1000000 / 2000))
  printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}

make_songs() { # music folder
  local music=$1 i artist title tone
  mkdir -p "$music/extra"
  for ((i = 0; i < song_count; i++)); do
    if ((i < ${#songs[@]})); then
      IFS='|' read -r artist title tone <<<"${songs[$i]}"
    else
      artist="Guest Band $((i + 1))"
      title="Extra Song $((i + 1))"
      tone=$((220 + 37 * i))
    fi
    make_song "$music/$(song_file $((i + 1)))" "$(song_length $((i + 1)))" "$tone" \
      "ARTIST=$artist" "TITLE=$title"
  done
  # not queued: songs the tests add for the other caption forms
  make_song "$music/extra/title only.ogg" 2 330 "TITLE=Only a Title"
  make_song "$music/extra/no tags.ogg" 2 294
  make_song "$music/extra/long.ogg" 2 262 "ARTIST=$(printf 'A%.0s' {1..100})" \
    "TITLE=$(printf 'T%.0s' {1..200})"
}

