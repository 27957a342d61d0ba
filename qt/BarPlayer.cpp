/*
 * Plays 16-bit mono samples through a Qt audio sink that pulls them from a buffer kept in FOutput.
 * Without KARVO_WITH_SOUND the class keeps its shape but Play just returns false.
 */
#include "BarPlayer.h"

#include <karvo/KarvoSound.h>

#ifdef KARVO_WITH_SOUND
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>
#endif

namespace karvo {

#ifdef KARVO_WITH_SOUND
// The sink reads from the buffer while it plays, so both live until the next sound.
struct TBarPlayer::TOutput {
    // Members are destroyed in reverse order, so the sink goes before the buffer it reads from.
    QByteArray Bytes;
    QBuffer Buffer;
    std::unique_ptr<QAudioSink> Sink;
};
#else
struct TBarPlayer::TOutput {};
#endif

// Defined here because TOutput is incomplete in the header, where unique_ptr could not delete it.
TBarPlayer::TBarPlayer() = default;

TBarPlayer::~TBarPlayer() {
#ifdef KARVO_WITH_SOUND
    if (FOutput && FOutput->Sink) FOutput->Sink->stop();
#endif
}

bool TBarPlayer::Play(const std::vector<std::int16_t>& Samples) {
#ifdef KARVO_WITH_SOUND
    const QAudioDevice Device = QMediaDevices::defaultAudioOutput();
    if (Device.isNull()) return false;
    QAudioFormat Format;
    Format.setSampleRate(SoundSampleRate);
    Format.setChannelCount(1);
    Format.setSampleFormat(QAudioFormat::Int16);
    if (!Device.isFormatSupported(Format)) return false;
    if (FOutput && FOutput->Sink) FOutput->Sink->stop();
    FOutput = std::make_unique<TOutput>();
    // The samples are copied, so the caller's vector may go once Play returns. The size is in
    // bytes: 1000 samples make 2000.
    FOutput->Bytes = QByteArray(reinterpret_cast<const char*>(Samples.data()),
                                qsizetype(Samples.size() * sizeof(std::int16_t)));
    FOutput->Buffer.setData(FOutput->Bytes);
    FOutput->Buffer.open(QIODevice::ReadOnly);
    FOutput->Sink = std::make_unique<QAudioSink>(Device, Format);
    FOutput->Sink->start(&FOutput->Buffer);
    return true;
#else
    (void)Samples;
    return false;
#endif
}

} // namespace karvo
