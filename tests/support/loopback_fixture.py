"""Shared by the Python program tests: where the loopback server script is,
and the agency's CSV they have it serve."""

import os

FIXTURE_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture_server.py")

# The agency's CSV as it serves it: ISO-8859-1 and CR LF. The longer name
# sharing the station's prefix comes first, so a loose match would show.
AGENCY_CSV = (
    '"Comunidad de Andalucía"\r\n'
    "Actualizado: 25/05/2024 14:00 hora oficial\r\n"
    "Fecha y hora: 25/05/2024 14:20\r\n"
    "\r\n"
    '"Estación","Fecha","Temperatura (ºC)","Velocidad del viento (km/h)",'
    '"Dirección del viento","Racha (km/h)","Dirección de racha","Precipitación (mm)",'
    '"Presión (hPa)","Tendencia (hPa)","Humedad (%)"\r\n'
    '"Almería, Aeropuerto","25/05/2024 14:00","21.4","15","SO","24","SO","0.0",'
    '"1015.2","-0.4","62"\r\n'
    '"Almería","25/05/2024 14:00","22.6","11.5","E","19","E","0.0","1016.0","-0.3","58"\r\n'
).encode("iso-8859-1")
STATION = "Almería"

# One station's own file: its name, the update line, the column titles and
# hourly rows, newest first; the newest row has no data.
STATION_FILE = (
    '"Madrid, Retiro"\r\n'
    "Actualizado: 25/05/2024 15:00 hora oficial\r\n"
    "\r\n"
    '"Fecha y hora oficial","Temperatura (ºC)","Velocidad del viento (km/h)",'
    '"Dirección del viento","Racha (km/h)","Dirección de racha","Precipitación (mm)",'
    '"Presión (hPa)","Tendencia (hPa)","Humedad (%)"\r\n'
    '"25/05/2024 15:00","","","","","","","","",""\r\n'
    '"25/05/2024 14:00","21.4","12","SO","20","SO","0.0","942.7","-0.2","78.0"\r\n'
    '"25/05/2024 13:00","20.9","10","S","18","S","0.0","942.9","-0.1","74"\r\n'
).encode("iso-8859-1")
STATION_CODE = "3195"

# OpenData's envelope (its "datos" on the server given) and one record.
def opendata_envelope(url, estado=200):
    return ('{"descripcion":"exito","estado":%d,"datos":"%s/opendata/sh/d4t05"}'
            % (estado, url)).encode("utf-8")


OPENDATA_RECORDS = (
    '[{"idema":"3195","ubi":"MADRID, RETIRO","fint":"2024-05-25T12:00:00+0000",'
    '"ta":21.4,"hr":62.0,"vv":3.0,"dv":225.0}]'
).encode("utf-8")
OPENDATA_KEY = "eyJhbGciOiJIUzI1NiJ9.SECRET-KEY-4711"
