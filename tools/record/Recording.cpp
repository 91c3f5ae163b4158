/*
 * Plays a show once and turns it into up to three outputs. The requested files are opened first;
 * each callback of the run then feeds the GIF timeline a cropped picture, while the PNG and the
 * JSON state are taken after the run, from the stage as it ended. Commits come last and start only
 * if no write has failed, so the order open, run, write, commit has to stay.
 */
#include "Recording.h"

#include "FrameTimeline.h"
#include "GifWriter.h"
#include "OutputFile.h"
#include "Progress.h"
#include "RecordedShow.h"
#include "StageState.h"

#include "desktop/QtBitmap.h"
#include "desktop/QtText.h"

#include <QJsonDocument>
#include <QTextStream>

#include <memory>
#include <optional>

namespace {

constexpr const char* programName = "ombrelay-record: ";

// Script text can hold any byte; control characters would steer the terminal.
QString printable(const std::string& bytes) {
    // Control characters are replaced after decoding, one for one, so "a\nb" prints as "a?b" and a
    // failure stays on one line.
    QString text = cp1252ToUnicode(bytes);
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = '?';
    return text;
}

// The part of the stage that GIF and PNG show, as a copy: the timeline and the
// writer keep pictures while the stage paints on.
QImage shown(const RecordedShow& show, const QRect& box) {
    return wrapBitmap(*show.form().Image1.Picture()).copy(box);
}

// A null file means the option was not given; the later steps test this pointer, not the path.
struct Output {
    const char* option;
    std::unique_ptr<OutputFile> file;
};

} // namespace

QString failureLine(const StageFailure& failure) {
    QString line = QString::number(failure.ms) + " ms: ";
    if (!failure.source.empty()) line += printable(failure.source) + ": ";
    return line + printable(failure.text);
}

int record(const RecordOptions& options, QTextStream& messages, bool progressBar) {
    Output gif{"--gif", nullptr}, png{"--png", nullptr}, state{"--state", nullptr};
    const std::pair<Output*, const QString*> wanted[] = {
        {&gif, &options.gifPath}, {&png, &options.pngPath}, {&state, &options.statePath}};
    // Opening before the show is built lets a bad path end with 2 before time goes into a run.
    // Files opened in earlier rounds are then left uncommitted.
    for (auto [output, path] : wanted) {
        if (path->isEmpty()) continue;
        output->file = std::make_unique<OutputFile>(*path);
        QString error;
        if (!output->file->open(error)) {
            messages << programName << output->option << ' ' << *path << ": " << error << '\n';
            messages.flush();
            return 2;
        }
    }

    RecordedShow show;
    Progress progress(options.runMs, progressBar);
    // Installed before the script goes in, so that a failure from setEditorText onwards can be
    // reported too.
    show.onFailure = [&](const StageFailure& failure) {
        progress.clear();
        messages << programName << failureLine(failure) << '\n';
        messages.flush();
    };
    if (options.script) show.setEditorText(*options.script);

    const QRect box =
        options.crop.isEmpty() ? QRect(QPoint(0, 0), show.picture().size()) : options.crop;
    // The declaration order matters because destruction runs backwards: the timeline's callback
    // refers to the writer, and the writer was given gif's device.
    std::optional<GifWriter> writer;
    std::optional<FrameTimeline> timeline;
    if (gif.file) {
        writer.emplace(gif.file->device(), box.size(), options.scale,
                       GifPalette::forStage(show.form()));
        timeline.emplace(
            [&](const QImage& picture, int delayCs) { writer->addFrame(picture, delayCs); });
    }
    show.run(options.actions, options.runMs, [&](int64_t ms) {
        if (timeline) timeline->observe(ms, shown(show, box));
        progress.update(ms);
    });
    progress.finish();
    if (show.failuresNotListed() > 0)
        messages << programName << show.failuresNotListed() << " more failures not listed\n";

    bool written = true;
    // Before the commits, one complaint withholds all outputs. During them it changes just the
    // exit status: files already committed stay, and the remaining ones are still tried.
    auto complain = [&](const Output& output, const QString& error) {
        messages << programName << output.option << ' ' << output.file->path() << ": " << error
                 << '\n';
        written = false;
    };
    if (timeline) {
        // The timeline finishes before the writer, since its pictures reach the GIF through the
        // callback and need a writer that is still open.
        timeline->finish(options.runMs);
        if (!writer->finish()) complain(gif, writer->errorString());
    }
    if (png.file) {
        const QImage picture = shown(show, box);
        // Fast transformation repeats pixels without blending: at scale 2, a 100 x 50 crop becomes
        // 200 x 100 with hard edges.
        QImage magnified = picture.scaled(picture.size() * options.scale, Qt::IgnoreAspectRatio,
                                          Qt::FastTransformation);
        // 96 pixels per inch, as the screen the stage was made for; without a
        // display Qt would write its own default.
        constexpr int dotsPerMeter = 3780;
        // 96 dots per 0.0254 m is 3779.5, rounded to 3780.
        magnified.setDotsPerMeterX(dotsPerMeter);
        magnified.setDotsPerMeterY(dotsPerMeter);
        if (!magnified.save(&png.file->device(), "PNG"))
            complain(png, "writing the PNG failed: " + png.file->device().errorString());
    }
    if (state.file) {
        const QByteArray json =
            QJsonDocument(stageState(show, options.runMs)).toJson(QJsonDocument::Indented);
        // A short write and the -1 of a failed one both differ from the size, so one test catches
        // either.
        if (state.file->device().write(json) != json.size())
            complain(state, "writing the state failed: " + state.file->device().errorString());
    }
    if (written) {
        for (const Output* output : {&gif, &png, &state}) {
            QString error;
            if (output->file && !output->file->commit(error)) complain(*output, error);
        }
    }
    messages.flush();
    return written ? 0 : 1;
}
