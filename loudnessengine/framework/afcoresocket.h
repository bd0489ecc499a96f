#ifndef LOUDNESSENGINE_FRAMEWORK_AFCORESOCKET_H
#define LOUDNESSENGINE_FRAMEWORK_AFCORESOCKET_H

#include <complex>
#include <cstdint>
#include <string>

// Byte form of numbers and texts over an abstract transport: a number is an
// IEEE double, most significant byte first; a text is its bytes and a zero
// byte. Derived transports replace Write and Read; here both move nothing.
class AFCoreSocket
{
public:
    AFCoreSocket();
    virtual ~AFCoreSocket();

    virtual int Write(const void *bytes, int length);
    virtual int Read(void *buffer, int length);

    void SendReal(double value);
    void SendUnsigned(uint32_t value);
    void SendInt(int32_t value);
    void SendComplex(std::complex<double> value);
    void SendRealArray(const double *values, long n);
    void SendString(const std::string &text);

    double RecvReal();
    // A received number that is not a 32-bit integer's range (or not a
    // number) is a protocol error, never an undefined conversion.
    int32_t RecvInt();
    std::complex<double> RecvComplex();
    void RecvRealArray(double *values, long n);
    void RecvString(std::string &text);

    // Unused hooks of the transport interface.
    int Open() { return 0; }
    int Close() { return 0; }
    int Flush() { return 0; }
    void Lock() {}
    void Unlock() {}

private:
    int m_unused;
    char m_text[256];
    bool m_flag;
};

#endif
