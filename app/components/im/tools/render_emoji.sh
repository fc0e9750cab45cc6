#!/bin/sh
# Renders assets/images/emoji/*.png from Debian's fonts-noto-color-emoji (needs qt6-base-dev and the font).
# Run once after changing emoji_names.tsv; the pictures are committed and the build never runs this.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -fPIC -O1 "$here/render_emoji.cpp" -o "$work/render_emoji" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/render_emoji" "$here/emoji_names.tsv" "$here/../assets/images/emoji"
