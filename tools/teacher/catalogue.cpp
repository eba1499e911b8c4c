// Every text of belemchek-teacher in Tatar, Russian and English, one entry a message. They are written
// for a teacher at the terminal: where (which file, which line), what is wrong, and what to do.
// Placeholders: see messages.h.
#include <array>
#include <cstddef>

#include "tools/teacher/messages.h"

namespace teacher {

namespace {

using enum MessageId;

// The index of an entry is the number of its MessageId, so a new message goes in at the same place
// here as in the enumeration, not simply at the end. The array takes its length from the entries.
// Within an entry the texts stand as Tatar, Russian, English; adjacent literals join into one
// text, so only the comma parts one language from the next. Placeholders go by number, not by
// position: SummaryCounts has {3} before {2} in Tatar and after it in Russian and English. Facts
// repeated in the texts, such as the 6 lines of a record, have to change in all three languages
// together.
constexpr std::array kCatalogue = {
    // ---- the command line ----
    CatalogueEntry{
        GeneralHelp,
        "belemchek-teacher — укытучы өчен корал: Белемчек тестларының нәтиҗәләре белән эшләү.\n"
        "\n"
        "Кулланылышы:\n"
        "  belemchek-teacher КОМАНДА [АРГУМЕНТЛАР]\n"
        "  belemchek-teacher КОМАНДА --help     бер команда турында белешмә\n"
        "\n"
        "Командалар:\n"
        "{1}"
        "\n"
        "Хәбәрләр татарча, русча яки инглизчә чыга. Тел LANGUAGE, LC_ALL, LC_MESSAGES һәм LANG\n"
        "мохит үзгәрешлеләре буенча сайлана (мәсәлән, LANGUAGE=ru); аларның берсе дә бу телләрнең\n"
        "берсен күрсәтмәсә, хәбәрләр татарча була.\n"
        "\n"
        "Чыгу кодлары:\n"
        "  0  барысы да укылды һәм язылды\n"
        "  1  нәтиҗәләр файлының кайбер юлларын файдаланып булмады (алар күрсәтелә), калганы язылды\n"
        "  2  бернәрсә дә эшләнмәде: команда юлы дөрес түгел, яисә файлны укып яки язып булмый\n",
        "belemchek-teacher — инструмент учителя для работы с результатами тестов Белемчек.\n"
        "\n"
        "Использование:\n"
        "  belemchek-teacher КОМАНДА [АРГУМЕНТЫ]\n"
        "  belemchek-teacher КОМАНДА --help     справка по одной команде\n"
        "\n"
        "Команды:\n"
        "{1}"
        "\n"
        "Сообщения выводятся на татарском, русском или английском языке. Язык выбирается по переменным\n"
        "окружения LANGUAGE, LC_ALL, LC_MESSAGES и LANG (например, LANGUAGE=ru); если ни одна из них\n"
        "не называет один из этих языков, сообщения выводятся на татарском.\n"
        "\n"
        "Коды выхода:\n"
        "  0  всё прочитано и записано\n"
        "  1  часть строк журнала использовать не удалось (они названы), остальное записано\n"
        "  2  ничего не сделано: неверная командная строка или файл нельзя прочитать либо записать\n",
        "belemchek-teacher — the teacher's tool for the results of Belemchek's tests.\n"
        "\n"
        "Usage:\n"
        "  belemchek-teacher COMMAND [ARGUMENTS]\n"
        "  belemchek-teacher COMMAND --help     help on one command\n"
        "\n"
        "Commands:\n"
        "{1}"
        "\n"
        "Messages are in Tatar, Russian or English, chosen by the environment variables LANGUAGE,\n"
        "LC_ALL, LC_MESSAGES and LANG (for example LANGUAGE=ru); when none of them names one of these\n"
        "languages, they are in Tatar.\n"
        "\n"
        "Exit status:\n"
        "  0  everything was read and written\n"
        "  1  some lines of the log could not be used (they are named); the rest was written\n"
        "  2  nothing was done: a wrong command line, or a file that cannot be read or written\n",
    },
    CatalogueEntry{
        ResultsSummaryLine,
        "нәтиҗәләр файлы буенча йомгак һәм таблица (.xlsx яки .csv)",
        "сводка и таблица (.xlsx или .csv) по журналу результатов",
        "a summary and a table (.xlsx or .csv) of the results log",
    },
    CatalogueEntry{
        ResultsHelp,
        "Кулланылышы: belemchek-teacher results [НӘТИҖӘЛӘР_ФАЙЛЫ] [-o ТАБЛИЦА]\n"
        "\n"
        "Нәтиҗәләр файлын укый (ул күрсәтелмәсә, шушы папкадагы rezf.txt файлын) һәм йомгак чыгара:\n"
        "һәр тест һәм класс өчен укучылар саны, «5», «4», «3», «2» билгеләре саны һәм уртача билге.\n"
        "Файл программа язганча (DOS кодировкасында) яки UTF-8 итеп саклап куелган булырга мөмкин.\n"
        "Тулы язмага кермәгән һәр юл номеры белән күрсәтелә.\n"
        "\n"
        "  -o ТАБЛИЦА, --output ТАБЛИЦА\n"
        "        барлык нәтиҗәләрне таблицага да яза:\n"
        "        ….xlsx  электрон таблицалар китабы: нәтиҗәләр бите һәм диаграммалы йомгак бите;\n"
        "        ….csv   CSV таблица (UTF-8, BOM белән), теләсә кайсы электрон таблица программасы өчен.\n"
        "        Андый исемле файл булса, ул яңасы белән алыштырыла. Нәтиҗәләр файлының үзенә\n"
        "        беркайчан да язылмый.\n"
        "\n"
        "Чыгу кодлары:\n"
        "  0  бөтен файл укылды (-o булса, таблица да язылды)\n"
        "  1  кайбер юллар тулы язмага керми (алар күрсәтелде); таблицада калган нәтиҗәләр бар\n"
        "  2  бернәрсә дә язылмады: команда юлы дөрес түгел, нәтиҗәләр файлын укып булмый яки ул\n"
        "     нәтиҗәләр файлы түгел, яисә таблицаны язып булмый\n",
        "Использование: belemchek-teacher results [ЖУРНАЛ] [-o ТАБЛИЦА]\n"
        "\n"
        "Читает журнал результатов (если он не указан — rezf.txt в текущей папке) и выводит сводку:\n"
        "для каждого теста и класса — число учеников, число оценок «5», «4», «3», «2» и средний балл.\n"
        "Журнал может быть таким, каким его пишет программа (в кодировке DOS), или сохранённым в UTF-8.\n"
        "Каждая строка, не входящая ни в одну целую запись, указывается с её номером.\n"
        "\n"
        "  -o ТАБЛИЦА, --output ТАБЛИЦА\n"
        "        записать все результаты ещё и в таблицу:\n"
        "        ….xlsx  книга электронных таблиц: лист результатов и лист сводки с диаграммой;\n"
        "        ….csv   таблица CSV (UTF-8 с меткой BOM) для любой программы электронных таблиц.\n"
        "        Существующий файл с этим именем заменяется. В сам журнал ничего не пишется.\n"
        "\n"
        "Коды выхода:\n"
        "  0  журнал прочитан целиком (и таблица записана, если задан -o)\n"
        "  1  часть строк не входит в целые записи (они названы); в таблице остальные результаты\n"
        "  2  ничего не записано: неверная командная строка, журнал нельзя прочитать или это не журнал\n"
        "     результатов, либо таблицу нельзя записать\n",
        "Usage: belemchek-teacher results [LOG] [-o TABLE]\n"
        "\n"
        "Reads the results log (rezf.txt in the current folder when none is given) and prints a summary:\n"
        "for each test and class, the number of pupils, how many got each of the marks 5, 4, 3 and 2,\n"
        "and the mean mark. The log may be as the program writes it (in its DOS code page) or saved as\n"
        "UTF-8. Every line that is not part of a whole record is named with its line number.\n"
        "\n"
        "  -o TABLE, --output TABLE\n"
        "        also write every result into a table:\n"
        "        ….xlsx  a workbook: a sheet of the results and a sheet of the summary with a chart;\n"
        "        ….csv   a CSV table (UTF-8 with a byte-order mark) for any spreadsheet program.\n"
        "        A file of that name is replaced. Nothing is ever written to the log itself.\n"
        "\n"
        "Exit status:\n"
        "  0  the whole log was read (and the table written, with -o)\n"
        "  1  some lines are not part of a whole record (they are named); the table holds the other results\n"
        "  2  nothing was written: a wrong command line, a log that cannot be read or is not a results log,\n"
        "     or a table that cannot be written\n",
    },
    CatalogueEntry{
        UnknownCommand,
        "«{1}» — belemchek-teacher командасы түгел. Командалар: {2}. Белешмә: belemchek-teacher --help",
        "«{1}» — не команда belemchek-teacher. Команды: {2}. Справка: belemchek-teacher --help",
        "“{1}” is not a command of belemchek-teacher. The commands are: {2}. For help: belemchek-teacher --help",
    },
    CatalogueEntry{
        UnknownOption,
        "belemchek-teacher {1}: «{2}» дигән параметр юк. Белешмә: belemchek-teacher {1} --help",
        "belemchek-teacher {1}: неизвестный параметр «{2}». Справка: belemchek-teacher {1} --help",
        "belemchek-teacher {1}: unknown option “{2}”. For help: belemchek-teacher {1} --help",
    },
    CatalogueEntry{
        OptionNeedsValue,
        "belemchek-teacher {1}: «{2}» артыннан файл исеме кирәк (мәсәлән, {2} results.xlsx).",
        "belemchek-teacher {1}: после «{2}» нужно имя файла (например, {2} results.xlsx).",
        "belemchek-teacher {1}: “{2}” needs a file name after it (for example {2} results.xlsx).",
    },
    CatalogueEntry{
        ExtraArgument,
        "belemchek-teacher {1}: бер генә нәтиҗәләр файлы күрсәтергә була, ә «{3}» артыннан тагын «{2}» бар.",
        "belemchek-teacher {1}: можно указать только один журнал, а после «{3}» стоит ещё «{2}».",
        "belemchek-teacher {1}: one log only, but “{2}” follows “{3}”.",
    },
    CatalogueEntry{
        UnexpectedFailure,
        "belemchek-teacher эшен тәмамлый алмады: {1}.",
        "belemchek-teacher не смог закончить работу: {1}.",
        "belemchek-teacher could not finish: {1}.",
    },
    CatalogueEntry{OutOfMemory, "хәтер җитмәде", "не хватило памяти", "not enough memory"},

    // ---- reading the log ----
    CatalogueEntry{
        LogMissing,
        "«{1}» нәтиҗәләр файлы юк. Аның урынын күрсәтегез (belemchek-teacher results ПАПКА/rezf.txt) яки "
        "команданы программа папкасында эшләтеп җибәрегез.",
        "Журнала результатов «{1}» нет. Укажите путь к нему (belemchek-teacher results ПАПКА/rezf.txt) или "
        "запустите команду в папке программы.",
        "There is no results log “{1}”. Give its path (belemchek-teacher results FOLDER/rezf.txt) or run the "
        "command in the program's folder.",
    },
    CatalogueEntry{
        LogIsFolder,
        "«{1}» — папка, нәтиҗәләр файлы түгел. Андагы файлны күрсәтегез, мәсәлән: {2}",
        "«{1}» — это папка, а не журнал результатов. Укажите файл в ней, например: {2}",
        "“{1}” is a folder, not a results log. Give the file in it, for example {2}",
    },
    CatalogueEntry{
        LogNotFile,
        "«{1}» гади файл түгел (җайланма яки канал). Нәтиҗәләр файлы — текст файлы.",
        "«{1}» — не обычный файл (устройство или канал). Журнал результатов — это текстовый файл.",
        "“{1}” is not an ordinary file (a device or a pipe). A results log is a text file.",
    },
    CatalogueEntry{
        LogNoPermission,
        "«{1}» файлын укырга рөхсәт юк. Компьютер администраторыннан рөхсәт сорагыз.",
        "Нет прав на чтение файла «{1}». Попросите их у администратора компьютера.",
        "You may not read “{1}”. Ask the computer's administrator for permission.",
    },
    CatalogueEntry{
        LogUnreadable,
        "«{1}» файлын укып булмый: {2}.",
        "Файл «{1}» не читается: {2}.",
        "“{1}” cannot be read: {2}.",
    },
    CatalogueEntry{
        LogTooLarge,
        "«{1}» файлының зурлыгы — {2} МБ. Нәтиҗәләр файлы бу кадәр зур булмый: чик — {3} МБ, бу ике йөз "
        "меңгә якын нәтиҗә. Бу дөрес файлмы?",
        "Размер «{1}» — {2} МБ. Журнал результатов не бывает таким большим: предел — {3} МБ, это около "
        "двухсот тысяч результатов. Это нужный файл?",
        "“{1}” is {2} MB. A results log is never that large: the limit is {3} MB, some two hundred thousand "
        "results. Is it the right file?",
    },
    CatalogueEntry{
        LogBusy,
        "«{1}» файлы {2} секунд буе башка программа тарафыннан бикләнгән (бәлки, анда нәтиҗә языла). "
        "Бераздан кабатлагыз.",
        "Файл «{1}» уже {2} {2|секунду|секунды|секунд} занят другой программой (возможно, в него пишется "
        "результат). Повторите чуть позже.",
        "“{1}” has been locked by another program for {2} {2|second|seconds} (a result may be being "
        "written). Try again in a moment.",
    },
    CatalogueEntry{
        LogBinary,
        "«{1}» текст файлы түгел: ул рәсем, документ яки программа файлына охшаган. Нәтиҗәләр файлын "
        "күрсәтегез (гадәттә ул rezf.txt дип атала).",
        "«{1}» — не текстовый файл: он похож на картинку, документ или программу. Укажите журнал результатов "
        "(обычно он называется rezf.txt).",
        "“{1}” is not a text file: it looks like a picture, a document or a program. Give the results log "
        "(usually named rezf.txt).",
    },
    CatalogueEntry{
        LogNotALog,
        "«{1}» файлында бер генә нәтиҗә дә юк: бу Белемчек нәтиҗәләре файлы түгел. (Нәтиҗәләр файлында һәр "
        "язма 60 сызыкчадан торган юлдан башлана.)",
        "В «{1}» нет ни одной записи результатов: это не журнал результатов Белемчек. (В журнале каждая "
        "запись начинается строкой из 60 дефисов.)",
        "“{1}” holds no result records: it is not a Belemchek results log. (In the log every record begins "
        "with a line of 60 hyphens.)",
    },
    CatalogueEntry{
        LogChangedWhileRead,
        "«{1}» файлы укылганда үзгәрде (анда яңа нәтиҗә язылгандыр). Таблицада укылган кадәресе генә; "
        "барысын да алу өчен команданы кабатлагыз.",
        "Файл «{1}» изменился во время чтения (видимо, в него дописан результат). В таблице только "
        "прочитанное; чтобы получить всё, повторите команду.",
        "“{1}” changed while it was read (a result was probably being added). The table holds what was "
        "read; run the command again for all of it.",
    },

    // ---- the table file ----
    CatalogueEntry{
        OutputBadExtension,
        "«{1}»: таблица файлының исеме .xlsx (электрон таблицалар китабы) яки .csv (CSV таблица) белән "
        "бетәргә тиеш.",
        "«{1}»: имя файла таблицы должно оканчиваться на .xlsx (книга электронных таблиц) или .csv "
        "(таблица CSV).",
        "“{1}”: the table's file name must end in .xlsx (a workbook) or .csv (a CSV table).",
    },
    CatalogueEntry{
        OutputIsLog,
        "«{1}» — нәтиҗәләр файлының үзе, аңа язылмый. -o артыннан башка исем языгыз, мәсәлән: -o results.xlsx",
        "«{1}» — это сам журнал результатов, в него ничего не пишется. Укажите после -o другое имя, "
        "например: -o results.xlsx",
        "“{1}” is the results log itself, which is never written to. Give another name after -o, for "
        "example -o results.xlsx",
    },
    CatalogueEntry{
        OutputIsFolder,
        "«{1}» — папка. -o артыннан файл исемен языгыз, мәсәлән: -o {2}",
        "«{1}» — это папка. Укажите после -o имя файла, например: -o {2}",
        "“{1}” is a folder. Give a file name after -o, for example -o {2}",
    },
    CatalogueEntry{
        OutputCannotWrite,
        "«{1}» таблицасын язып булмады: {2}. Папка барлыгын һәм анда язарга ярый икәнен тикшерегез.",
        "Не удалось записать таблицу «{1}»: {2}. Проверьте, что папка существует и в неё можно писать.",
        "The table “{1}” could not be written: {2}. Check that the folder exists and that you may write in it.",
    },
    CatalogueEntry{
        OutputWritten,
        "Таблица язылды: {1}",
        "Таблица записана: {1}",
        "Table written: {1}",
    },

    // ---- lines that are not part of a whole record ----
    CatalogueEntry{AtLine, "{1}, {2}{2|нче|нчы} юл", "{1}, строка {2}", "{1}, line {2}"},
    CatalogueEntry{AtLines, "{1}, {2}–{3}{3|нче|нчы} юллар", "{1}, строки {2}–{3}", "{1}, lines {2}–{3}"},
    CatalogueEntry{
        RecordCutShort,
        "{1}: язма өзелгән, анда 6 юл урынына {2} юл гына. Ул таблицага кертелмәде.",
        "{1}: запись оборвана, в ней {2} {2|строка|строки|строк} из 6. В таблицу она не вошла.",
        "{1}: a record cut short, {2} of its 6 lines. It is left out of the table.",
    },
    CatalogueEntry{
        RecordBadLine,
        "{1}: {2} «{3}» кебек булырга тиеш, ә анда «{4}» язылган. {5}–{6}{6|нче|нчы} юллардагы язма "
        "таблицага кертелмәде.",
        "{1}: {2} должна выглядеть как «{3}», а в ней «{4}». Запись в строках {5}–{6} в таблицу не вошла.",
        "{1}: {2} should read like “{3}”, but it reads “{4}”. The record in lines {5}–{6} is left out of "
        "the table.",
    },
    CatalogueEntry{
        RecordBadValue,
        "{1}: «{2}» — программа андый сан язмый (класс 2дән 11гә кадәр, билге 2дән 5кә кадәр, процент 0дән "
        "100гә кадәр була). {3}–{4}{4|нче|нчы} юллардагы язма таблицага кертелмәде.",
        "{1}: «{2}» — такого числа программа не пишет (класс бывает от 2 до 11, оценка — от 2 до 5, "
        "процент — от 0 до 100). Запись в строках {3}–{4} в таблицу не вошла.",
        "{1}: “{2}”: the program never writes such a number (a class is 2 to 11, a mark 2 to 5, a "
        "percentage 0 to 100). The record in lines {3}–{4} is left out of the table.",
    },
    CatalogueEntry{
        LinePupil,
        "укучының исеме һәм классы язылган юл",
        "строка с именем и классом ученика",
        "the line with the pupil's name and class",
    },
    CatalogueEntry{LineMark, "билге язылган юл", "строка с оценкой", "the line with the mark"},
    CatalogueEntry{
        LineErrors,
        "ялгышлар саны язылган юл",
        "строка с числом ошибок",
        "the line with the number of errors",
    },
    CatalogueEntry{
        LineRight,
        "дөрес җаваплар проценты язылган юл",
        "строка с процентом верных ответов",
        "the line with the right percentage",
    },
    CatalogueEntry{
        StrayLine,
        "{1}: бу юл бер язмага да керми («{2}» дип язылган), ул файдаланылмады.",
        "{1}: эта строка не относится ни к одной записи (в ней «{2}»), она пропущена.",
        "{1}: this line is not part of any record (it reads “{2}”); it is skipped.",
    },
    CatalogueEntry{
        StrayLines,
        "{1}: бу юллар бер язмага да керми (беренчесендә «{2}» язылган), алар файдаланылмады.",
        "{1}: эти строки не относятся ни к одной записи (в первой «{2}»), они пропущены.",
        "{1}: these lines are not part of any record (the first reads “{2}”); they are skipped.",
    },
    CatalogueEntry{
        BlankLine,
        "{1}: язмалардан тыш буш юл, ул файдаланылмады.",
        "{1}: пустая строка вне записей, она пропущена.",
        "{1}: an empty line outside the records; it is skipped.",
    },
    CatalogueEntry{
        BlankLines,
        "{1}: язмалардан тыш буш юллар, алар файдаланылмады.",
        "{1}: пустые строки вне записей, они пропущены.",
        "{1}: empty lines outside the records; they are skipped.",
    },
    CatalogueEntry{
        ProblemsMore,
        "…һәм тагын {1} урын (алар монда күрсәтелмәде).",
        "…и ещё {1} {1|место|места|мест} (здесь не показаны).",
        "…and {1} more {1|place|places} (not shown here).",
    },
    CatalogueEntry{
        ProblemsAdvice,
        "Күрсәтелгән юллар таблицага кертелмәде, калган нәтиҗәләр анда бар. Аларны да исәпкә алу өчен, "
        "нәтиҗәләр файлының күчермәсендә бу юлларны текст редакторында төзәтегез һәм команданы шул "
        "күчермә белән кабатлагыз.",
        "Названные строки в таблицу не вошли, остальные результаты в ней есть. Чтобы учесть и их, исправьте "
        "эти строки в копии журнала в текстовом редакторе и повторите команду с этой копией.",
        "The lines named are left out; every other result is in the table. To count them too, correct "
        "those lines in a copy of the log with a text editor and run the command on the copy.",
    },

    // ---- the summary and the tables ----
    CatalogueEntry{
        SummaryCounts,
        "{1}: {3} тест буенча {2} нәтиҗә.",
        "{1}: {2} {2|результат|результата|результатов} по {3} {3|тесту|тестам|тестам}.",
        "{1}: {2} {2|result|results} of {3} {3|test|tests}.",
    },
    CatalogueEntry{
        SummaryEmpty,
        "{1}: әлегә бер нәтиҗә дә юк.",
        "{1}: результатов пока нет.",
        "{1}: no results yet.",
    },
    CatalogueEntry{TestHeading, "Тест: {1}", "Тест: {1}", "Test: {1}"},
    CatalogueEntry{NoTitle, "(исемсез)", "(без названия)", "(untitled)"},
    CatalogueEntry{DecimalSeparator, ",", ",", "."},
    CatalogueEntry{ColumnTest, "Тест", "Тест", "Test"},
    CatalogueEntry{ColumnPupil, "Укучы", "Ученик", "Pupil"},
    CatalogueEntry{ColumnClass, "Класс", "Класс", "Class"},
    CatalogueEntry{ColumnMark, "Билге", "Оценка", "Mark"},
    CatalogueEntry{ColumnErrors, "Ялгышлар", "Ошибки", "Errors"},
    CatalogueEntry{ColumnRight, "Дөрес, %", "Верно, %", "Right, %"},
    CatalogueEntry{ColumnLine, "Юл", "Строка", "Line"},
    CatalogueEntry{ColumnPupils, "Укучылар", "Учеников", "Pupils"},
    CatalogueEntry{ColumnMean, "Уртача билге", "Средний балл", "Mean mark"},
    CatalogueEntry{SheetRecords, "Нәтиҗәләр", "Результаты", "Results"},
    CatalogueEntry{SheetSummary, "Йомгак", "Сводка", "Summary"},
    CatalogueEntry{ChartTitle, "{1}: класслар буенча билгеләр", "{1}: оценки по классам", "{1}: marks by class"},
    CatalogueEntry{ChartAxisPupils, "Укучылар саны", "Число учеников", "Number of pupils"},
};

// Compares the table with MessageId in two steps, the position of each entry first and the length
// of the table last; neither is enough alone. A repeated or misplaced entry fails on position: a
// second UnknownCommand right after the first would sit at index 4 with the id 3. An entry left
// out in the middle moves the following ones down by one, so the next entry already fails. Being
// constexpr and reading only constants, it can run in the static_assert below and costs nothing
// when the program runs.
constexpr bool inIdOrder() {
    // Runs over the entries that are there, not over kMessageCount, so a table that is too short
    // is never read past its end; the shortage is left to the length comparison after the loop. An
    // empty range of mismatches means only that the entries present are numbered 0, 1, 2 and so on
    // without a gap.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // The cast makes the id a plain number that can be compared with the index. This ties the
        // table to enumerators numbered from 0 in steps of one: GeneralHelp has to be 0,
        // ResultsSummaryLine 1, ResultsHelp 2. If AtLine and AtLines changed places here, the
        // first of them would already carry an id one above its index, and the result would be
        // false at once, without looking at the rest.
        if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
    }
    // Catches what the loop can't: entries missing from the end. Without ChartAxisPupils, the last
    // one, each remaining entry would still match its index, and only the length, one below
    // kMessageCount, would show that a message has no text. The same comparison fails when
    // kMessageCount grows and no entry is added here.
    return kCatalogue.size() == kMessageCount;
}
// Stops the build when the table and MessageId part ways, so that a wrong order can't show up as
// one message printed in place of another. Once it holds, the entry of a message is the element at
// the number of its id, with no search and no case for a message not found. It looks at ids and
// length only: texts put in the wrong language's place, or a placeholder number that differs
// between the languages, still compile and have to be checked by reading.
static_assert(inIdOrder(), "each message once, in the order of MessageId");

}  // namespace

// The way to the table from outside, since kCatalogue itself is visible only in this source. The
// span is a view, not a copy: it points at an array that lasts as long as the program, so a caller
// may keep it, and its elements are const, so no caller can change a text. The array is a
// compile-time constant, so the view is valid even when asked for while other globals are still
// being set up. It has exactly kMessageCount elements in the order of MessageId, as the assertion
// above ensures; a caller indexing it with anything but a MessageId number has to check the range
// itself.
std::span<const CatalogueEntry> catalogue() { return kCatalogue; }

}  // namespace teacher
