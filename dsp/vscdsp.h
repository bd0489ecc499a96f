#ifndef DSP_VSCDSP_H
#define DSP_VSCDSP_H

#include "dsp/dsp.h"
#include "platform/boardinterface/dspwords.h"

#include <cstdint>
#include <memory>

class DspVectorscopeInstrument;

// The vectorscope program of one core ("VECSCOPE.PBL"). Its display points
// do not come through the task list: the FPGA writes them into its sample
// memory, and update copies them out of the receive half of the audio-sample
// ring into a double buffer that the vectorscope view draws. The task list
// carries only the keep-alive and load rows.
class VscDsp : public Dsp
{
public:
    enum { BufferWords = 20000, MaxCopyWords = 9999, ControlWords = 7, DownmixWords = 16 };
    enum { ControlCommand = DspWords::VscControl, DownmixCommand = DspWords::VscDownmix };

    VscDsp(int chip, int core);
    ~VscDsp() override;

    void writeConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    void setupRouting() override;
    const char *getClassName() const override;
    void update() override;
    // Links the instrument (the first, then the second) and routes its
    // group's channels in; false when it has no channels to route or they
    // do not fit the core's inputs.
    virtual bool setupVsc(DspVectorscopeInstrument *instrument);

    // The vectorscope view's drawing radius in pixels, used at the next
    // writeConfig.
    void setupVscControl1(int radius) { m_radius = radius; }
    void updateVscControl1();
    void setupVscDownmix();

    // The words of the latest copy and their number, for the view.
    const uint32_t *frontBuffer() const { return m_front; }
    int count() const { return m_count; }
    const int *controlBlock() const { return m_control; }
    const int *downmixBlock() const { return m_downmix; }
    DspVectorscopeInstrument *firstInstrument() const { return m_first; }
    DspVectorscopeInstrument *secondInstrument() const { return m_second; }

protected:
    // For the dual program: the same driver on another image.
    VscDsp(const char *imageName, int chip, int core);
    void linkInstrument(DspVectorscopeInstrument *instrument);
    bool routeGroup(DspVectorscopeInstrument *instrument);

private:
    bool drawsTwoTraces() const;

    int m_radius = 0;
    int m_control[ControlWords] = {};
    int m_downmix[DownmixWords] = {};
    std::unique_ptr<uint32_t[]> m_buffers;
    uint32_t *m_back;
    uint32_t *m_front;
    int m_count = 0;
    DspVectorscopeInstrument *m_first = nullptr;
    DspVectorscopeInstrument *m_second = nullptr;
};

#endif
