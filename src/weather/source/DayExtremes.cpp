/*
 * Keeps a day's running high and low as whole tenths of a degree and prints them into an
 * observation. Readings are added first; writing leaves the extremes as they are, so it can be
 * repeated.
 */
#include "weather/source/DayExtremes.h"

#include <cmath>
#include <string>

namespace {

// The sign is written apart because -5 / 10 is 0 in integers: -5 gives "-0.5", -123 gives "-12.3".
wxString FromTenths(long long tenths)
{
    const long long size = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(size / 10) + "." + std::to_string(size % 10);
}

} // namespace

void DayExtremes::Add(const wxString& time, double degrees)
{
    // Half a tenth upward, as the agency rounds; equal readings then compare
    // equal whatever their text.
    const Reading reading { static_cast<long long>(std::floor(degrees * 10 + 0.5)), time };
    if (!m_max || reading.tenths > m_max->tenths
        || (reading.tenths == m_max->tenths && reading.time < m_max->time))
        m_max = reading;
    if (!m_min || reading.tenths < m_min->tenths
        || (reading.tenths == m_min->tenths && reading.time < m_min->time))
        m_min = reading;
}

void DayExtremes::WriteTo(Observation& obs) const
{
    obs.observedMax = m_max ? FromTenths(m_max->tenths) : wxString();
    obs.observedMaxTime = m_max ? m_max->time : wxString();
    obs.observedMin = m_min ? FromTenths(m_min->tenths) : wxString();
    obs.observedMinTime = m_min ? m_min->time : wxString();
}
