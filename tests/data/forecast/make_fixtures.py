#!/usr/bin/env python3
"""Writes the forecast fixtures in the agency's layout (localidad_<code>.xml).

Run it again after changing it; the files are committed. Each day has, in the
agency's order, prob_precipitacion, cota_nieve_prov, estado_cielo, viento,
racha_max, temperatura, sens_termica, humedad_relativa and uv_max. Days 1
and 2 have seven periods, days 3 and 4 three, days 5 to 7 none.
"""

import datetime

SEVEN = ["00-24", "00-12", "12-24", "00-06", "06-12", "12-18", "18-24"]
THREE = ["00-24", "00-12", "12-24"]


def day(date, periods, rain, sky, tmax, tmin, emptied=(), dropped=()):
    """rain and sky map a period (None: no periods) to a value; a period in
    emptied is written as an empty element, one in dropped is left out."""
    out = ['  <dia fecha="%s">' % date]
    keep = [p for p in periods if p not in dropped] if periods else [None]

    def attr(p):
        return ' periodo="%s"' % p if p else ""

    for p in keep:
        value = "" if p in emptied else str(rain.get(p, 0))
        if value:
            out.append("   <prob_precipitacion%s>%s</prob_precipitacion>" % (attr(p), value))
        else:
            out.append("   <prob_precipitacion%s/>" % attr(p))
    for p in keep:
        out.append("   <cota_nieve_prov%s/>" % attr(p))
    for p in keep:
        code, text = sky.get(p, ("", ""))
        if p in emptied:
            code, text = "", ""
        if code:
            out.append('   <estado_cielo%s descripcion="%s">%s</estado_cielo>' % (attr(p), text, code))
        else:
            out.append('   <estado_cielo%s descripcion=""/>' % attr(p))
    for p in keep:
        out.append("   <viento%s><direccion>N</direccion><velocidad>10</velocidad></viento>" % attr(p))
        out.append("   <racha_max%s/>" % attr(p))
    out.append("   <temperatura>")
    out.append("    <maxima>%s</maxima>" % tmax)
    out.append("    <minima>%s</minima>" % tmin)
    if periods:
        for h in ("06", "12", "18", "24"):
            out.append('    <dato hora="%s">%s</dato>' % (h, tmin))
    out.append("   </temperatura>")
    out.append("   <sens_termica><maxima>%s</maxima><minima>%s</minima></sens_termica>" % (tmax, tmin))
    out.append("   <humedad_relativa><maxima>90</maxima><minima>40</minima></humedad_relativa>")
    out.append("   <uv_max>2</uv_max>")
    out.append("  </dia>")
    return out


def forecast(name, province, issued, first, days_of, declare=True):
    lines = []
    if declare:
        lines.append('<?xml version="1.0" encoding="ISO-8859-15"?>')
    lines.append('<root id="00000" version="1.0" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">')
    lines.append(" <origen>")
    lines.append("  <productor>Agencia Estatal de Meteorología - AEMET. Gobierno de España</productor>")
    lines.append("  <web>https://www.aemet.es</web>")
    lines.append(" </origen>")
    lines.append(" <elaborado>%s</elaborado>" % issued)
    lines.append(" <nombre>%s</nombre>" % name)
    lines.append(" <provincia>%s</provincia>" % province)
    lines.append(" <prediccion>")
    start = datetime.date.fromisoformat(first)
    for i in range(7):
        date = (start + datetime.timedelta(days=i)).isoformat()
        lines.extend(days_of(i, date))
    lines.append(" </prediccion>")
    lines.append("</root>")
    return "\r\n".join(lines) + "\r\n"


def week(emptied=(), dropped=()):
    def days_of(i, date):
        if i == 0:
            return day(date, SEVEN,
                       {"00-24": 30, "00-12": 5, "12-24": 30, "00-06": 95, "06-12": 0,
                        "12-18": 20, "18-24": 30},
                       {"00-24": ("15", "Muy nuboso"), "00-12": ("14", "Nuboso"),
                        "12-24": ("16n", "Cubierto"), "00-06": ("13n", "Intervalos nubosos"),
                        "06-12": ("14", "Nuboso"), "12-18": ("15", "Muy nuboso"),
                        "18-24": ("16n", "Cubierto")}, 17, 8, emptied, dropped)
        if i == 1:
            return day(date, SEVEN,
                       {"00-24": 100, "00-12": 100, "12-24": 80, "00-06": 60, "06-12": 100,
                        "12-18": 80, "18-24": 40},
                       {"00-24": ("26", "Cubierto con lluvia"), "00-12": ("26", "Cubierto con lluvia"),
                        "12-24": ("25", "Muy nuboso con lluvia")}, 16, -2)
        if i < 4:
            return day(date, THREE, {"00-24": 10, "00-12": 0, "12-24": 10},
                       {"00-24": ("12", "Poco nuboso")}, 19, 7)
        return day(date, None, {None: 5}, {None: ("11", "Despejado")}, 21, 9)
    return days_of


def write(path, text, encoding):
    with open(path, "wb") as f:
        f.write(text.encode(encoding))


if __name__ == "__main__":
    # Madrid, a morning file: the night's periods already passed are empty.
    write("morning-iso-8859-15.xml",
          forecast("Alcalá de Henares", "Madrid", "2026-12-17T08:12:33", "2026-12-17",
                   week(emptied=("00-06",))), "iso-8859-15")
    # The same as a browser saves it: UTF-8, no declaration.
    write("morning-utf8.xml",
          forecast("Alcalá de Henares", "Madrid", "2026-12-17T08:12:33", "2026-12-17",
                   week(emptied=("00-06",)), declare=False), "utf-8")
    # An evening file: the passed periods of day 1 are left out, 00-24
    # included, so the longest left is 12-24.
    write("evening-iso-8859-15.xml",
          forecast("Alcalá de Henares", "Madrid", "2026-12-17T19:40:02", "2026-12-17",
                   week(dropped=("00-24", "00-12", "00-06", "06-12", "12-18"))), "iso-8859-15")
    # Arucas (Las Palmas), for the Canary Islands' clock: its days start on
    # the 17th, one hour after the peninsula's.
    write("arucas-iso-8859-15.xml",
          forecast("Arucas", "Las Palmas", "2026-12-16T23:10:00", "2026-12-17", week()),
          "iso-8859-15")
