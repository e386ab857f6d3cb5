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
