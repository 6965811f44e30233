#!/bin/sh
# Creates the Wine prefix named by WINEPREFIX once, under a lock: two Wine
# programs started together on a cold prefix can hang for good.
[ -f "$WINEPREFIX/.quiz-prefix-ready" ] && exit 0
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
    touch "$WINEPREFIX/.quiz-prefix-ready"
  fi
) 9>"$WINEPREFIX.lock"
