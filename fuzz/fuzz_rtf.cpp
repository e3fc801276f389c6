// Any bytes given to the rich-text reader: no crash, no hang, bounded memory; whatever it
// reads, the writer writes a file the reader takes again.
#include "freetype/rtf_reader.h"
#include "freetype/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    if (!Rtf_Read(&document, bytes))
        return 0;
    const QByteArray written = Rtf_Write(&document);
    QTextDocument again;
    if (!Rtf_Read(&again, written))
        std::abort();
    return 0;
}
