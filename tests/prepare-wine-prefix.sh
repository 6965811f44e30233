#!/bin/sh
# Creates the Wine prefix named by WINEPREFIX once, under a lock: two Wine
# programs started together on a cold prefix can hang for good.
# Wine's own fonts (Tahoma for the dialog font among them) are only used
# from the prefix's Fonts folder; without them text falls back to a wider
# face and labels sized for the dialog font cut their text short.
copy_wine_fonts() {
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  [ -d "$fonts" ] && [ -d /usr/share/wine/fonts ] && cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null
  return 0
}
if [ -f "$WINEPREFIX/.quiz-prefix-ready" ]; then
  copy_wine_fonts
  exit 0
fi
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.quiz-prefix-ready" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX" >&2
    # No .NET or HTML engine installers: they would wait for a click.
    WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >/dev/null 2>&1
    # A crashing program ends at once instead of waiting in the debugger.
    wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1
    wineserver -w
    copy_wine_fonts
    touch "$WINEPREFIX/.quiz-prefix-ready"
  fi
) 9>"$WINEPREFIX.lock"
