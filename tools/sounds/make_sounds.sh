#!/usr/bin/env bash
# Makes the game's sounds from scratch with sox and espeak-ng (Debian: sox libsox-fmt-all espeak-ng)
# and writes them as mono Ogg Vorbis into content/sounds/. Rerun after changing a recipe; the
# generated files are committed, so the game never needs these tools.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="${1:-$ROOT/content/sounds}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
RATE=22050
mkdir -p "$OUT"

fmt=(-r "$RATE" -c 1 -b 16)

# note FILE LENGTH PITCH [VOICE] [GAIN]: one plucked or tonal note with a short fade.
note() {
  local file="$1" len="$2" pitch="$3" voice="${4:-pluck}" gain="${5:--6}"
  if [ "$pitch" = "-" ]; then
    sox -n "${fmt[@]}" "$file" trim 0 "$len"
  elif [ "$voice" = "whitenoise" ]; then
    sox -n "${fmt[@]}" "$file" synth 0.03 whitenoise fade q 0.001 0.03 0.02 gain "$gain" pad 0 "$(echo "$len - 0.03" | bc -l)"
  else
    sox -n "${fmt[@]}" "$file" synth "$len" "$voice" "$pitch" fade q 0.005 "$len" 0.04 gain "$gain"
  fi
}

# line NAME BEAT VOICE GAIN NOTES...: a melody line, one note per beat ("-" is a rest).
line() {
  local name="$1" beat="$2" voice="$3" gain="$4"
  shift 4
  local parts=() i=0 n
  for n in "$@"; do
    note "$WORK/$name-$i.wav" "$beat" "$n" "$voice" "$gain"
    parts+=("$WORK/$name-$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$WORK/$name.wav"
}

# loop NAME: mixes the given lines into one seamless loop and writes NAME.ogg.
loop() {
  local name="$1"
  shift
  sox -m "$@" "${fmt[@]}" "$WORK/$name-mix.wav" norm -3
  sox "$WORK/$name-mix.wav" -C 0 "$OUT/$name.ogg"
}

effect() { # effect NAME SOX-ARGS...: a one-shot made by one sox synth call.
  local name="$1"
  shift
  sox -n "${fmt[@]}" "$WORK/$name.wav" "$@"
  sox "$WORK/$name.wav" -C 1 "$OUT/$name.ogg" norm -1
}

# Lobby: a relaxed major arpeggio over a walking bass, 100 bpm.
b=0.3
line lobby-arp $b pluck -10 C5 E5 G5 E5 A4 C5 E5 C5 F4 A4 C5 A4 G4 B4 D5 B4
line lobby-bass 0.6 pluck -4 C3 C3 A2 A2 F2 F2 G2 G2
loop lobby "$WORK/lobby-arp.wav" "$WORK/lobby-bass.wav"

# Countdown: a rising tension phrase that lasts the three counts and the go.
line counter-lead 0.25 square -16 C5 - C5 - D5 - D5 - E5 - E5 - G5 G5 G5 G5
line counter-bass 0.5 pluck -6 C3 C3 D3 D3 E3 E3 G3 G3
loop counter "$WORK/counter-lead.wav" "$WORK/counter-bass.wav"

# Race: quick and bright, 140 bpm, minor-to-major drive.
r=0.2143
line race-lead $r pluck -10 A4 C5 E5 A5 G5 E5 C5 E5 F4 A4 C5 F5 E5 C5 G4 C5 D5 F5 A5 F5 E5 G5 B5 G5 A5 E5 C5 A4 G4 B4 D5 G5
line race-bass 0.4286 pluck -4 A2 A2 A2 A2 F2 F2 C3 C3 D3 D3 E3 E3 A2 A2 G2 G2
line race-hat $r whitenoise -28 C C C C C C C C C C C C C C C C C C C C C C C C C C C C C C C C
loop race "$WORK/race-lead.wav" "$WORK/race-bass.wav" "$WORK/race-hat.wav"

# Between rounds: a calm two-chord sway.
line between-arp 0.35 sine -12 E5 G5 C6 G5 D5 F5 B5 F5 E5 G5 C6 G5 D5 G5 B5 G5
line between-bass 1.4 pluck -6 C3 G2 C3 G2
loop between_race "$WORK/between-arp.wav" "$WORK/between-bass.wav"

# The crowd under the race music: a soft, breathing murmur that loops without a seam.
sox -n "${fmt[@]}" "$WORK/kriki.wav" synth 4 pinknoise band 900 600 tremolo 0.5 50 gain -12
sox "$WORK/kriki.wav" -C 0 "$OUT/kriki.ogg"

# Effects: short, bright, a little louder than the music.
effect jump synth 0.14 sine 420-880 fade q 0.005 0.14 0.06
effect knockout synth 0.45 square 300-70 overdrive 8 fade q 0.005 0.45 0.25 gain -6
effect click synth 0.05 sine 1500 fade q 0.002 0.05 0.04
effect win synth 0.12 pluck C5 : synth 0.12 pluck E5 : synth 0.12 pluck G5 : synth 0.4 pluck C6 fade q 0 0.4 0.2
effect loss synth 0.25 sine G4 : synth 0.25 sine F4 : synth 0.6 sine D4 fade q 0 0.6 0.4 gain -3

# Track sounds: a pad's spring, a splash in water or mud, a spawner's warning beep, the
# referee's whistle at the finish, and the river's water (a loop).
effect boing synth 0.35 sine 180-520 tremolo 14 60 fade q 0.005 0.35 0.2 gain -4
effect splash synth 0.3 pinknoise band -n 1400 900 fade q 0.002 0.3 0.26 gain -3
effect warning synth 0.12 square 880 : synth 0.12 square 660 : synth 0.12 square 880 fade q 0.002 0.12 0.03 gain -14
effect whistle synth 0.5 sine 2300 sine 2450 tremolo 28 40 fade q 0.01 0.5 0.12 gain -8
sox -n "${fmt[@]}" "$WORK/water.wav" synth 4 brownnoise lowpass 900 tremolo 0.25 30 gain -10
sox "$WORK/water.wav" -C 0 "$OUT/water.ogg"

# A spoken countdown for the round screen.
for word in three two one go; do
  espeak-ng -s 150 -p 60 -w "$WORK/$word-raw.wav" "$word"
  sox "$WORK/$word-raw.wav" "${fmt[@]}" "$WORK/$word.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse norm -1
  sox "$WORK/$word.wav" -C 1 "$OUT/count_$word.ogg"
done

echo "sounds written to $OUT"
