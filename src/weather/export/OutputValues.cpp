/*
 * Fills the strings that templates show from one observation, passing each through
 * ExportLineValue. What is not assigned here, such as the status, the source, the forecast and the
 * warnings, keeps its default until the caller sets it.
 */
#include "weather/export/OutputValues.h"

#include "weather/export/ExportFormat.h"

OutputValues OutputValues::FromObservation(const Observation& obs)
{
    OutputValues values;
    values.location = ExportLineValue(obs.location);
    // The two temperatures have different sources: this one is the observation's formatted text,
    // the next its plain `temperature` member, which the renderer also uses to choose the clip.
    values.temperatureDecimals = ExportLineValue(obs.TemperatureText());
    values.temperature = ExportLineValue(obs.temperature);
    values.humidity = ExportLineValue(obs.HumidityText());
    values.wind = ExportLineValue(obs.WindText());
    values.windDirection = ExportLineValue(obs.windDirection);
    values.observationTime = ExportLineValue(obs.observationTime);
    values.observationPoint = ExportLineValue(obs.observationPoint);
    values.gust = ExportLineValue(obs.GustText());
    values.gustDirection = ExportLineValue(obs.gustDirection);
    values.precipitation = ExportLineValue(obs.PrecipitationText());
    values.pressure = ExportLineValue(obs.PressureText());
    values.pressureTrend = ExportLineValue(obs.PressureTrendText());
    values.observedMax = ExportLineValue(obs.ObservedMaxText());
    values.observedMaxTime = ExportLineValue(obs.observedMaxTime);
    values.observedMin = ExportLineValue(obs.ObservedMinText());
    values.observedMinTime = ExportLineValue(obs.observedMinTime);
    return values;
}
