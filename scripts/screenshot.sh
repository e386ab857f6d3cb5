#!/usr/bin/env bash
# Pictures of the main window for docs/, on a virtual display, showing the
# report of "Madrid, Retiro" as the tests' loopback server hands it out.
# Builds nothing; run it after a build:
#   scripts/screenshot.sh [build folder, default build]
#       docs/screenshot.png, in English
#   scripts/screenshot.sh [build folder] --export-failure LANG   (es, ca, eu, gl, en)
#       docs/status-export-failure-LANG.png: the status line when the export
#       file cannot be written (its folder, /mnt/playout, does not exist),
#       with the export field's tool tip open
#   scripts/screenshot.sh [build folder] --outputs LANG   (es, ca, eu, gl, en)
#       docs/outputs-LANG.png: the options dialog's Outputs page with two
#       outputs and the preview of the first (spoken words)
#   scripts/screenshot.sh [build folder] --stale LANG   (es, ca, eu, gl, en)
#       docs/stale-LANG.png: the window at its first size after an update
#       whose data is three hours old, with export/maxAge=60
#   scripts/screenshot.sh [build folder] --forecast LANG   (es, ca, eu, gl, en)
#       docs/forecast-LANG.png: the report with today's and tomorrow's
#       forecast of the station's municipality, dated today
#   scripts/screenshot.sh [build folder] --warning LANG   (es, ca, eu, gl, en)
#       docs/warning-LANG.png: the report with an orange warning for
#       tomorrow in Madrid's zone 722802, and the desktop notice when the
#       display shows one
#   scripts/screenshot.sh [build folder] --first-start LANG   (es, ca, eu, gl, en)
#       docs/first-start-LANG.png: the window of a first start, before any
#       station is chosen
#   scripts/screenshot.sh [build folder] --by-code LANG   (es, ca, eu, gl, en)
#       docs/by-code-LANG.png: the stations table with a second station
#       added by its code (9434P), named as its own file names it
# Needs the Debian packages xvfb (Xvfb), x11-utils (xwininfo), imagemagick
# (import, convert), xdotool (the pointer, for the tool tip) and python3 (the
# loopback server).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_arg="$root/build"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    build_arg="$1"
    shift
fi
build="$(cd "$build_arg" && pwd)"
program="$build/bin/CalyraWeather"

language=57 # English
export_file=""
outputs=0
stale=0
forecast=0
warning=0
first_start=0
by_code=0
out="$root/docs/screenshot.png"
tools=(Xvfb xwininfo import python3 iconv)
language_of() {
    case "${1:-}" in
        en) language=57 ;;
        es) language=179 ;;
        ca) language=43 ;;
        eu) language=33 ;;
        gl) language=86 ;;
        *) echo "$2 takes es, ca, eu, gl or en" >&2; exit 2 ;;
    esac
}
if [ "${1:-}" = "--outputs" ]; then
    language_of "${2:-}" --outputs
    outputs=1
    out="$root/docs/outputs-$2.png"
    tools+=(xdotool)
elif [ "${1:-}" = "--stale" ]; then
    language_of "${2:-}" --stale
    stale=1
    out="$root/docs/stale-$2.png"
elif [ "${1:-}" = "--forecast" ]; then
    language_of "${2:-}" --forecast
    forecast=1
    out="$root/docs/forecast-$2.png"
elif [ "${1:-}" = "--warning" ]; then
    language_of "${2:-}" --warning
    warning=1
    out="$root/docs/warning-$2.png"
    tools+=(convert)
elif [ "${1:-}" = "--first-start" ]; then
    language_of "${2:-}" --first-start
    first_start=1
    out="$root/docs/first-start-$2.png"
elif [ "${1:-}" = "--by-code" ]; then
    language_of "${2:-}" --by-code
    by_code=1
    out="$root/docs/by-code-$2.png"
elif [ "${1:-}" = "--export-failure" ]; then
    language_of "${2:-}" --export-failure
    export_file=/mnt/playout/weather.ini
    [ ! -e /mnt/playout ] || { echo "/mnt/playout exists; the export would not fail" >&2; exit 1; }
    out="$root/docs/status-export-failure-$2.png"
    tools+=(xdotool convert)
elif [ $# -gt 0 ]; then
    echo "unknown option $1" >&2
    exit 2
fi

[ -x "$program" ] || { echo "no $program: build the program first" >&2; exit 1; }
for tool in "${tools[@]}"; do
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
[ "$stale" -eq 0 ] || now="$(date -d '-3 hour' '+%d/%m/%Y %H:00')"
{
    printf '"Comunidad de Madrid"\r\n'
    printf 'Actualizado: %s hora oficial\r\n' "$now"
    printf 'Fecha y hora: %s\r\n\r\n' "$(date -d "-$((stale * 3)) hour" '+%d/%m/%Y %H:%M')"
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

if [ "$forecast" -eq 1 ]; then
    # The tests' forecast in the agency's layout, moved to today and the
    # next days.
    fixture="$root/tests/data/forecast/morning-utf8.xml"
    sed_days=()
    for day in 0 1 2 3 4 5 6; do
        sed_days+=(-e "s/fecha=\"$(date -d "2026-12-17 +$day day" +%F)\"/fecha=\"$(date -d "+$day day" +%F)\"/")
    done
    sed "${sed_days[@]}" -e "s/2026-12-17T08:12:33/$(date +%F)T08:12:33/" "$fixture" >"$work/forecast.xml"
    echo "body-for forecast $(od -An -v -tx1 "$work/forecast.xml" | tr -d ' \n')" >&"${server[1]}"
    read -r -t 15 reply <&"${server[0]}"
    [ "$reply" = ok ] || { echo "the loopback server did not take the forecast" >&2; exit 1; }
fi

if [ "$warning" -eq 1 ]; then
    # Madrid's feed with one orange warning for tomorrow, and its CAP file.
    day="$(date -d tomorrow +%F)"
    tz="$(TZ=Europe/Madrid date -d "$day 12:00" +%:z)"
    cat >"$work/feed.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel><title>Avisos para Madrid</title>
<item><title>Estado completo de avisos para Madrid</title><link>https://www.aemet.es/documentos_d/eltiempo/prediccion/avisos/tar/Z_CAP_C_LEMM_20260830090212_AFAP7228.tar.gz</link></item>
<item><title>Aviso. Nivel naranja. Vientos. Metropolitana y Henares</title><link>https://www.aemet.es/documentos_d/eltiempo/prediccion/avisos/cap/Z_CAP_C_LEMM_20260830090212_AFAZ722802VIVA3119.xml</link></item>
</channel></rss>
EOF
    info() {
        cat <<EOF
<info><language>$1</language><category>Met</category><event>Aviso de vientos de nivel naranja</event>
<severity>Severe</severity><eventCode><valueName>AEMET-Meteoalerta fenomeno</valueName><value>VI;Vientos</value></eventCode>
<effective>${day}T07:00:00$tz</effective><onset>${day}T12:00:00$tz</onset><expires>${day}T21:59:59$tz</expires>
<headline>Aviso naranja por vientos</headline>
<parameter><valueName>AEMET-Meteoalerta nivel</valueName><value>naranja</value></parameter>
<area><areaDesc>Metropolitana y Henares</areaDesc><geocode><valueName>AEMET-Meteoalerta zona</valueName><value>722802</value></geocode></area></info>
EOF
    }
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<alert xmlns="urn:oasis:names:tc:emergency:cap:1.2"><status>Actual</status><msgType>Alert</msgType>'
        info es-ES
        info en-GB
        echo '</alert>'
    } >"$work/cap.xml"
    for form in feed cap; do
        echo "body-for warnings-$form $(od -An -v -tx1 "$work/$form.xml" | tr -d ' \n')" >&"${server[1]}"
        read -r -t 15 reply <&"${server[0]}"
        [ "$reply" = ok ] || { echo "the loopback server did not take the warnings" >&2; exit 1; }
    done
fi

if [ "$by_code" -eq 1 ]; then
    # The second station's own file: its name, then its hours, newest first.
    {
        printf '"Zaragoza, Valdespartera"\r\n'
        printf 'Actualizado: %s hora oficial\r\n\r\n' "$now"
        printf '"Fecha y hora oficial","Temperatura (ºC)","Velocidad del viento (km/h)",'
        printf '"Dirección del viento","Racha (km/h)","Dirección de racha",'
        printf '"Precipitación (mm)","Presión (hPa)","Tendencia (hPa)","Humedad (%%)"\r\n'
        printf '"%s","12.4","31","NO","52","NO","0.0","991.2","0.8","58"\r\n' "$now"
    } | iconv -f UTF-8 -t ISO-8859-1 >"$work/station.csv"
    echo "body-for station $(od -An -v -tx1 "$work/station.csv" | tr -d ' \n')" >&"${server[1]}"
    read -r -t 15 reply <&"${server[0]}"
    [ "$reply" = ok ] || { echo "the loopback server did not take the station's file" >&2; exit 1; }
fi

mkdir "$work/config"
cat >"$work/config/CalyraWeatherAemet.conf" <<EOF
[city]
region=mad
station=Madrid, Retiro
[export]
enable=1
file=${export_file:-$work/weather.ini}
[general]
lang=$language
[server]
url=http://127.0.0.1:$port
EOF
if [ "$forecast" -eq 1 ]; then
    sed -i 's/^station=Madrid, Retiro$/&\nmunicipality=28005/' "$work/config/CalyraWeatherAemet.conf"
fi
if [ "$warning" -eq 1 ]; then
    sed -i 's/^station=Madrid, Retiro$/&\nmunicipality=28079\nwarningZone=722802/' \
        "$work/config/CalyraWeatherAemet.conf"
fi
if [ "$stale" -eq 1 ]; then
    sed -i 's/^enable=1$/&\nmaxAge=60/' "$work/config/CalyraWeatherAemet.conf"
fi
if [ "$first_start" -eq 1 ]; then
    # No station yet: only the language and the loopback server.
    sed -i '/^\[city\]$/,/^station=/d; /^\[export\]$/,/^file=/d' "$work/config/CalyraWeatherAemet.conf"
fi
if [ "$by_code" -eq 1 ]; then
    cat >>"$work/config/CalyraWeatherAemet.conf" <<EOF
[station2]
region=arn
stationId=9434P
source=station
exportFile=$work/weather2.ini
EOF
fi
if [ "$outputs" -eq 1 ]; then
    cat >>"$work/config/CalyraWeatherAemet.conf" <<EOF
[output1]
template=spoken
file=/srv/radio/spoken.txt
[output2]
template=json
file=/srv/www/weather.json
lineEnd=lf
EOF
fi

(cd "$work" && DISPLAY="$display" XAUTHORITY=/dev/null XDG_CONFIG_HOME="$work/config" \
    XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" exec "$program") 2>/dev/null &
pids+=($!)

if [ "$first_start" -eq 1 ]; then
    sleep 3 # nothing to fetch: the window says what to do
elif [ "$stale" -eq 1 ]; then
    # The log says when the update has ended; it fails.
    log="$work/state/calyraweather/calyraweather.log"
    for _ in $(seq 600); do
        grep -q ' update ' "$log" 2>/dev/null && break
        sleep 0.1
    done
elif [ -z "$export_file" ]; then
    # The export is written just before the window shows the report.
    for _ in $(seq 600); do
        [ -s "$work/weather.ini" ] && break
        sleep 0.1
    done
    [ -s "$work/weather.ini" ] || { echo "the program wrote no export file within 60 s" >&2; exit 1; }
    grep -q '^location=Madrid, Retiro' "$work/weather.ini" \
        || { echo "the program did not get the station:" >&2; cat "$work/weather.ini" >&2; exit 1; }
else
    # The log says when the update has ended.
    log="$work/state/calyraweather/calyraweather.log"
    for _ in $(seq 600); do
        grep -q ' update ' "$log" 2>/dev/null && break
        sleep 0.1
    done
    grep -q ' update ok ' "$log" 2>/dev/null \
        || { echo "the update did not succeed:" >&2; cat "$log" >&2 || true; exit 1; }
fi
if [ "$forecast" -eq 1 ] || [ "$warning" -eq 1 ]; then
    # The forecast and the warnings are asked for after the export is written.
    log="$work/state/calyraweather/calyraweather.log"
    word=" forecast "
    [ "$warning" -eq 0 ] || word=" warnings "
    for _ in $(seq 300); do
        grep -q "$word" "$log" 2>/dev/null && break
        sleep 0.1
    done
fi
if [ "$by_code" -eq 1 ]; then
    for _ in $(seq 300); do
        [ -s "$work/weather2.ini" ] && break
        sleep 0.1
    done
fi
sleep 1 # the report and the status line are drawn

window="$(DISPLAY="$display" xwininfo -root -tree | awk '/"CalyraWeather( - [^"]*)?": \(/ { print $1; exit }')"
[ -n "$window" ] || { echo "the main window was not found" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
if [ "$outputs" -eq 1 ]; then
    # File > Options, then the notebook's next page: the Outputs.
    DISPLAY="$display" xdotool windowfocus --sync "$window" key ctrl+p
    dialog=""
    for _ in $(seq 100); do
        dialog="$(DISPLAY="$display" xwininfo -root -tree \
            | awk '/": \(/ && !/"CalyraWeather( - [^"]*)?": \(/ && $2 ~ /^"/ { print $1 }' | head -n1)"
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] || { echo "the options dialog did not open" >&2; exit 1; }
    sleep 1
    DISPLAY="$display" xdotool key ctrl+Next
    sleep 1
    DISPLAY="$display" import -window "$dialog" -define png:exclude-chunks=date,time "$out"
elif [ -z "$export_file" ] && [ "$warning" -eq 0 ]; then
    # No time stamps in the file, so an unchanged picture gives the same bytes.
    DISPLAY="$display" import -window "$window" -define png:exclude-chunks=date,time "$out"
else
    # The pointer rests on the export field, at the right end of the status
    # bar, until its tool tip shows; the picture takes the window and the tip
    # (or the warning's desktop notice).
    geometry="$(DISPLAY="$display" xwininfo -id "$window")"
    x="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$geometry")"
    y="$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$geometry")"
    width="$(awk '/Width:/ { print $NF }' <<<"$geometry")"
    height="$(awk '/Height:/ { print $NF }' <<<"$geometry")"
    if [ "$warning" -eq 0 ]; then
        DISPLAY="$display" xdotool mousemove $((x + width - 45)) $((y + height - 8))
        sleep 0.3
        DISPLAY="$display" xdotool mousemove $((x + width - 40)) $((y + height - 8))
    fi
    sleep 2
    DISPLAY="$display" import -window root "$work/screen.png"
    # The picture spans every window shown: the main window and the tip.
    left=$x top=$y right=$((x + width)) bottom=$((y + height))
    for id in $(DISPLAY="$display" xwininfo -root -children | awk '/^ *0x/ { print $1 }'); do
        info="$(DISPLAY="$display" xwininfo -id "$id")"
        grep -q 'Map State: IsViewable' <<<"$info" || continue
        wx="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")"
        wy="$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")"
        ww="$(awk '/Width:/ { print $NF }' <<<"$info")"
        wh="$(awk '/Height:/ { print $NF }' <<<"$info")"
        [ "$ww" -lt 1000 ] || continue # not a full-screen helper window
        left=$((wx < left ? wx : left)) top=$((wy < top ? wy : top))
        right=$((wx + ww > right ? wx + ww : right)) bottom=$((wy + wh > bottom ? wy + wh : bottom))
    done
    convert "$work/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        -define png:exclude-chunks=date,time "$out"
fi
echo "wrote $out"
