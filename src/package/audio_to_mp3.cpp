/*
 * Decodes the audio stream of a sound file with FFmpeg and encodes it again as MP3. The Converter
 * opens the input and decoder, then the encoder, resampler and sample queue, then the output, in
 * that order: the encoder's settings come from the decoder's format, and the output stream copies
 * the opened encoder's parameters. Data flows from packet to decoder, then resampler, then FIFO,
 * then fixed-size encoder frames, then the MP3 muxer; at end of input each stage is flushed in
 * that same order. Every FFmpeg object is held by a unique_ptr with a matching deleter, so a
 * thrown error releases all of them, and convertToMp3 then deletes the partial target.
 */
#include "package/audio_to_mp3.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <memory>
#include <string>

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEncoderName = "libmp3lame";

// The input was opened with avformat_open_input, so it must be closed with avformat_close_input
// rather than freed.
struct InputCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
// The output's I/O context is opened separately by avio_open, so it is closed only when set,
// before the context itself is freed.
struct OutputCloser {
  void operator()(AVFormatContext* c) const {
    if (c->pb) avio_closep(&c->pb);
    avformat_free_context(c);
  }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ResamplerCloser {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FifoCloser {
  void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

// Turns an FFmpeg error code into its message for the error texts; the zeroed buffer keeps the
// result a terminated string.
std::string errorText(int code) {
  char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buffer, sizeof buffer);
  return buffer;
}

// The sample rates MP3 holds; anything else is resampled to 44100.
int mp3SampleRate(int rate) {
  // For example, 22050 is kept as it is, while 96000 or 44000 become 44100 and are resampled.
  for (int allowed : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000})
    if (rate == allowed) return rate;
  return 44100;
}

class Converter {
public:
  Converter(const fs::path& source, const fs::path& target) : source_(source), target_(target) {}

  // Call once: each open step needs the fields set by the one before it.
  void run() {
    openInput();
    openEncoder();
    openOutput();
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    if (!packet_ || !frame_) fail("out of memory");
    while (true) {
      const int read = av_read_frame(input_.get(), packet_.get());
      if (read == AVERROR_EOF) break;
      if (read < 0) fail("cannot read the sound data: " + errorText(read));
      if (packet_->stream_index == streamIndex_) decode(packet_.get());
      // The one packet is reused for every read, so its data is released each time, including for
      // packets of other streams, which are skipped.
      av_packet_unref(packet_.get());
    }
    // A null packet puts the decoder into draining mode, so it hands over the frames it still
    // holds.
    decode(nullptr);
    resampleAndQueue(nullptr, 0); // what the resampler still holds
    encodeQueued(true);
    // A null frame drains the encoder's delayed packets; the trailer is written only after them.
    encode(nullptr);
    if (const int e = av_write_trailer(output_.get()); e < 0) fail("cannot finish the MP3 file: " + errorText(e));
  }

private:
  // The message always names the source file; write errors on the target throw directly instead,
  // naming the target.
  [[noreturn]] void fail(const std::string& reason) const {
    throw AudioConversionError("cannot convert " + source_.string() + " to MP3: " + reason);
  }

  void openInput() {
    AVFormatContext* input = nullptr;
    if (const int e = avformat_open_input(&input, source_.c_str(), nullptr, nullptr); e < 0)
      fail("not a readable sound file (" + errorText(e) + ")");
    input_.reset(input);
    if (const int e = avformat_find_stream_info(input, nullptr); e < 0) fail("no sound found (" + errorText(e) + ")");
    const AVCodec* codec = nullptr;
    // Picks the best audio stream and, through `codec`, a decoder for it; a negative index means
    // there is no audio stream.
    streamIndex_ = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (streamIndex_ < 0 || !codec) fail("the file holds no sound this program can decode");
    decoder_.reset(avcodec_alloc_context3(codec));
    if (!decoder_) fail("out of memory");
    // The stream's parameters must be in the context before avcodec_open2, or the decoder would
    // not know the format.
    avcodec_parameters_to_context(decoder_.get(), input->streams[streamIndex_]->codecpar);
    if (const int e = avcodec_open2(decoder_.get(), codec, nullptr); e < 0)
      fail("cannot decode the sound (" + errorText(e) + ")");
    // The encoder and the resampler are set up from these values, so zero or negative ones are
    // refused here.
    if (decoder_->sample_rate <= 0 || decoder_->ch_layout.nb_channels <= 0) fail("the sound has no valid format");
  }

  void openEncoder() {
    const AVCodec* codec = avcodec_find_encoder_by_name(kEncoderName);
    if (!codec) fail("this FFmpeg has no MP3 encoder (libmp3lame)");
    encoder_.reset(avcodec_alloc_context3(codec));
    if (!encoder_) fail("out of memory");
    // Any layout other than mono becomes stereo. For example, 6 channels give 2, and the resampler
    // does the downmix.
    const int channels = decoder_->ch_layout.nb_channels == 1 ? 1 : 2;
    av_channel_layout_default(&encoder_->ch_layout, channels);
    encoder_->sample_rate = mp3SampleRate(decoder_->sample_rate);
    encoder_->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16P;
    encoder_->bit_rate = channels == 1 ? 64000 : 128000;
    // With a time base of one sample, pts counts samples, which is what nextPts_ += samples relies
    // on.
    encoder_->time_base = AVRational{1, encoder_->sample_rate};
    if (const int e = avcodec_open2(encoder_.get(), codec, nullptr); e < 0)
      fail("cannot start the MP3 encoder (" + errorText(e) + ")");
    SwrContext* resampler = nullptr;
    if (swr_alloc_set_opts2(&resampler, &encoder_->ch_layout, encoder_->sample_fmt, encoder_->sample_rate,
                            &decoder_->ch_layout, decoder_->sample_fmt, decoder_->sample_rate, 0, nullptr) < 0 ||
        swr_init(resampler) < 0) {
      // The resampler is not yet owned by resampler_, so it is freed by hand before fail throws.
      swr_free(&resampler);
      fail("cannot convert the sample format");
    }
    resampler_.reset(resampler);
    // 4096 is only the starting size; av_audio_fifo_write grows the queue as needed.
    fifo_.reset(av_audio_fifo_alloc(encoder_->sample_fmt, channels, 4096));
    if (!fifo_) fail("out of memory");
  }

  void openOutput() {
    AVFormatContext* output = nullptr;
    // The "mp3" muxer is named explicitly, so the target's extension does not choose the format.
    if (avformat_alloc_output_context2(&output, nullptr, "mp3", target_.c_str()) < 0 || !output)
      fail("cannot create an MP3 file");
    output_.reset(output);
    AVStream* stream = avformat_new_stream(output, nullptr);
    if (!stream) fail("out of memory");
    avcodec_parameters_from_context(stream->codecpar, encoder_.get());
    stream->time_base = encoder_->time_base;
    if (const int e = avio_open(&output->pb, target_.c_str(), AVIO_FLAG_WRITE); e < 0)
      throw AudioConversionError("cannot write " + target_.string() + ": " + errorText(e));
    if (const int e = avformat_write_header(output, nullptr); e < 0) fail("cannot start the MP3 file: " + errorText(e));
  }

  // A null packet flushes; AVERROR_EOF from sending is accepted because the decoder may already be
  // draining.
  void decode(const AVPacket* packet) {
    if (const int e = avcodec_send_packet(decoder_.get(), packet); e < 0 && e != AVERROR_EOF)
      fail("the sound data is damaged (" + errorText(e) + ")");
    while (true) {
      const int e = avcodec_receive_frame(decoder_.get(), frame_.get());
      // EAGAIN means the decoder needs more input; EOF means it is fully drained.
      if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return;
      if (e < 0) fail("the sound data is damaged (" + errorText(e) + ")");
      resampleAndQueue(const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
      av_frame_unref(frame_.get());
      // Encoding as soon as whole frames are queued keeps the FIFO small.
      encodeQueued(false);
    }
  }

  // With null input and 0 samples, swr_convert returns the samples the resampler still buffers.
  void resampleAndQueue(const uint8_t** input, int samples) {
    const int capacity = swr_get_out_samples(resampler_.get(), samples);
    if (capacity <= 0) return;
    uint8_t** converted = nullptr;
    if (av_samples_alloc_array_and_samples(&converted, nullptr, encoder_->ch_layout.nb_channels, capacity,
                                           encoder_->sample_fmt, 0) < 0)
      fail("out of memory");
    const int produced = swr_convert(resampler_.get(), converted, capacity, input, samples);
    const int queued = produced > 0 ? av_audio_fifo_write(fifo_.get(), reinterpret_cast<void**>(converted), produced) : 0;
    // The buffer is freed before the checks below, so a throw does not leave it allocated.
    av_freep(&converted[0]);
    av_freep(&converted);
    if (produced < 0) fail("cannot convert the samples");
    if (queued < produced) fail("out of memory");
  }

  void encodeQueued(bool flush) {
    // 1152 is used when the encoder reports no frame size. For example, with 3000 queued samples
    // two frames of 1152 are encoded and 696 are left; on flush they go out as one short frame.
    const int frameSize = encoder_->frame_size > 0 ? encoder_->frame_size : 1152;
    while (av_audio_fifo_size(fifo_.get()) >= frameSize || (flush && av_audio_fifo_size(fifo_.get()) > 0)) {
      const int samples = std::min(frameSize, av_audio_fifo_size(fifo_.get()));
      std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
      if (!frame) fail("out of memory");
      frame->nb_samples = samples;
      frame->format = encoder_->sample_fmt;
      frame->sample_rate = encoder_->sample_rate;
      av_channel_layout_copy(&frame->ch_layout, &encoder_->ch_layout);
      if (av_frame_get_buffer(frame.get(), 0) < 0) fail("out of memory");
      av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame->data), samples);
      // pts continues across frames in samples. For example, the frames above get pts 0, 1152 and
      // 2304.
      frame->pts = nextPts_;
      nextPts_ += samples;
      encode(frame.get());
    }
  }

  void encode(const AVFrame* frame) {
    if (const int e = avcodec_send_frame(encoder_.get(), frame); e < 0) fail("cannot encode: " + errorText(e));
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    if (!packet) fail("out of memory");
    while (true) {
      const int e = avcodec_receive_packet(encoder_.get(), packet.get());
      if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return;
      if (e < 0) fail("cannot encode: " + errorText(e));
      packet->stream_index = 0;
      // The muxer may change the stream's time base in avformat_write_header, so timestamps are
      // rescaled from the encoder's time base.
      av_packet_rescale_ts(packet.get(), encoder_->time_base, output_->streams[0]->time_base);
      if (const int w = av_interleaved_write_frame(output_.get(), packet.get()); w < 0)
        throw AudioConversionError("cannot write " + target_.string() + ": " + errorText(w));
    }
  }

  fs::path source_, target_;
  std::unique_ptr<AVFormatContext, InputCloser> input_;
  std::unique_ptr<AVFormatContext, OutputCloser> output_;
  std::unique_ptr<AVCodecContext, CodecCloser> decoder_, encoder_;
  std::unique_ptr<SwrContext, ResamplerCloser> resampler_;
  std::unique_ptr<AVAudioFifo, FifoCloser> fifo_;
  std::unique_ptr<AVPacket, PacketCloser> packet_;
  std::unique_ptr<AVFrame, FrameCloser> frame_;
  int streamIndex_ = -1;
  int64_t nextPts_ = 0;
};

} // namespace

// Only checks that the encoder exists; nothing is opened.
bool mp3EncoderAvailable() { return avcodec_find_encoder_by_name(kEncoderName) != nullptr; }

void convertToMp3(const fs::path& source, const fs::path& target) {
  try {
    // The converter closes the output file before a partial one is removed.
    Converter(source, target).run();
  } catch (...) {
    // The error_code overload keeps a failed removal from replacing the original exception, which
    // is rethrown.
    std::error_code ec;
    fs::remove(target, ec);
    throw;
  }
}

} // namespace movelle::package
