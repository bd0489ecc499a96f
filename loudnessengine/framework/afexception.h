#ifndef LOUDNESSENGINE_FRAMEWORK_AFEXCEPTION_H
#define LOUDNESSENGINE_FRAMEWORK_AFEXCEPTION_H

// Exception objects of the serialisation layer. The rest of the framework
// throws AFErrorText. All texts here are borrowed: throwers pass literals
// that outlive the exception.
class AFException
{
public:
    AFException(const char *origin, const char *detail);
    virtual ~AFException();

    virtual const char *Text() const = 0;
    // "ERROR: " detail Text() "." on one line of standard error.
    void Print() const;

    int errorNumber() const { return m_errno; }
    const char *origin() const { return m_origin; }
    const char *detail() const { return m_detail; }

protected:
    int m_errno = 0;
    const char *m_origin;
    const char *m_detail;
};

class AFStringException : public AFException
{
public:
    AFStringException(const char *origin, const char *message, const char *detail);
    const char *Text() const override;

private:
    const char *m_message;
};

class AFErrnoException : public AFException
{
public:
    // Captures the calling thread's errno.
    AFErrnoException(const char *origin, const char *detail);
    const char *Text() const override;
};

class AFSocketException : public AFErrnoException
{
public:
    AFSocketException(const char *origin, const char *detail);
};

#endif
