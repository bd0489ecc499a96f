#ifndef PLATFORM_SIMBOARD_SIMREQUESTLOG_H
#define PLATFORM_SIMBOARD_SIMREQUESTLOG_H

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

// The newest requests a simulated device was given, for a test in the same
// process to look at. A board that no test reads (a meter left running)
// keeps none: the log would only hold memory that grows until it is full.
// Not locked: the device guards it with its own lock.
template <typename Request> class SimRequestLog
{
public:
    // Keeps the newest `limit` requests; 0 or less keeps none.
    explicit SimRequestLog(long long limit)
        : m_limit(limit > 0 ? static_cast<size_t>(limit) : 0)
    {
    }

    void add(Request request)
    {
        if (m_limit == 0)
            return;
        m_requests.push_back(std::move(request));
        if (m_requests.size() > m_limit)
            m_requests.pop_front();
    }
    std::vector<Request> requests() const { return std::vector<Request>(m_requests.begin(), m_requests.end()); }
    const std::deque<Request> &items() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    size_t m_limit;
    std::deque<Request> m_requests;
};

#endif
