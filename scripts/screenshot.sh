#!/usr/bin/env bash
# Refreshes docs/screenshot.png: the main window on a virtual display, showing
# the report of "Madrid, Retiro" as the tests' loopback server hands it out.
# Builds nothing; run it after a build:
#   scripts/screenshot.sh [build folder, default build]
# Needs the Debian packages xvfb (Xvfb), x11-utils (xwininfo), imagemagick
# (import) and python3 (the loopback server).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
program="$build/bin/CalyraWeather"
out="$root/docs/screenshot.png"

[ -x "$program" ] || { echo "no $program: build the program first" >&2; exit 1; }
for tool in Xvfb xwininfo import python3 iconv; do
    command -v "$tool" >/dev/null || { echo "$tool is missing; see the head of $0" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# A virtual display on a free number, which Xvfb writes once it takes clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

# The agency's CSV as it comes: ISO-8859-1, CR LF, the time of this hour.
now="$(date '+%d/%m/%Y %H:00')"
{
    printf '"Comunidad de Madrid"\r\n'
    printf 'Actualizado: %s hora oficial\r\n' "$now"
    printf 'Fecha y hora: %s\r\n\r\n' "$(date '+%d/%m/%Y %H:%M')"
    printf '"Estación","Fecha","Temperatura (ºC)","Velocidad del viento (km/h)",'
    printf '"Dirección del viento","Racha (km/h)","Dirección de racha",'
    printf '"Precipitación (mm)","Presión (hPa)","Tendencia (hPa)","Humedad (%%)"\r\n'
    printf '"Colmenar Viejo","%s","21.8","14","NO","26","NO","0.0","930.5","-0.4","41"\r\n' "$now"
    printf '"Madrid, Aeropuerto","%s","23.9","17","SO","29","SO","0.0","946.0","-0.3","35"\r\n' "$now"
    printf '"Madrid, Retiro","%s","24.3","9","SO","17","SO","0.0","942.7","-0.2","38"\r\n' "$now"
    printf '"Navacerrada, Puerto","%s","13.6","22","O","41","O","0.2","815.9","-0.6","62"\r\n' "$now"
} | iconv -f UTF-8 -t ISO-8859-1 >"$work/observations.csv"

coproc server { exec python3 "$root/tests/support/fixture_server.py"; }
pids+=("$server_PID")
read -r -t 15 port <&"${server[0]}"
echo "body $(od -An -v -tx1 "$work/observations.csv" | tr -d ' \n')" >&"${server[1]}"
read -r -t 15 reply <&"${server[0]}"
[ "$reply" = ok ] || { echo "the loopback server did not take the CSV" >&2; exit 1; }

mkdir "$work/config"
cat >"$work/config/CalyraWeatherAemet.conf" <<EOF
[city]
region=mad
station=Madrid, Retiro
[export]
enable=1
file=$work/weather.ini
[general]
lang=57
[server]
url=http://127.0.0.1:$port
EOF

(cd "$work" && DISPLAY="$display" XAUTHORITY=/dev/null XDG_CONFIG_HOME="$work/config" \
    exec "$program") 2>/dev/null &
pids+=($!)

# The export is written just before the window shows the report.
for _ in $(seq 600); do
    [ -s "$work/weather.ini" ] && break
    sleep 0.1
done
[ -s "$work/weather.ini" ] || { echo "the program wrote no export file within 60 s" >&2; exit 1; }
grep -q '^location=Madrid, Retiro' "$work/weather.ini" \
    || { echo "the program did not get the station:" >&2; cat "$work/weather.ini" >&2; exit 1; }
sleep 1 # the report and the status line are drawn

window="$(DISPLAY="$display" xwininfo -root -tree | awk '/"CalyraWeather": \(/ { print $1; exit }')"
[ -n "$window" ] || { echo "the main window was not found" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
# No time stamps in the file, so an unchanged picture gives the same bytes.
DISPLAY="$display" import -window "$window" -define png:exclude-chunks=date,time "$out"
echo "wrote $out"
