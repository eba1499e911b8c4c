// Every text of belemchek-teacher in Tatar, Russian and English, one entry a message. They are written
// for a teacher at the terminal: where (which file, which line), what is wrong, and what to do.
// Placeholders: see messages.h.
#include <array>
#include <cstddef>

#include "teacher/messages.h"

namespace teacher {

namespace {

using enum MessageId;

// The position of an entry is its key: entry i must carry the MessageId whose value is i, which
// inIdOrder checks below, so a new message goes in here at the same place as in the enumeration.
// Array type and size are deduced, so every element has to be spelled CatalogueEntry. Placeholder
// numbers belong to the argument, not to its place in the sentence: ExtraArgument has {3} before
// {2} in Tatar and Russian but {2} before {3} in English. Keep each number's meaning the same in
// all three texts when rewording one. Some entries are fragments set into others, hence their
// missing full stop.
constexpr std::array kCatalogue = {
    // ---- the command line ----
    CatalogueEntry{
        GeneralHelp,
        "belemchek-teacher — укытучы өчен корал: Белемчек тестларының сораулар һәм нәтиҗәләр файллары белән эшләү.\n"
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
        "берсен күрсәтмәсә, хәбәрләр татарча була. Windows'та аларның берсе дә куелмаса, Windows\n"
        "интерфейсы теле алына.\n"
        "\n"
        "Чыгу кодлары:\n"
        "  0  эш башкарылды, бернинди кимчелек табылмады\n"
        "  1  эш башкарылды, ләкин кимчелекләр бар (алар күрсәтелә)\n"
        "  2  бернәрсә дә эшләнмәде: команда юлы дөрес түгел, яисә файлны укып яки язып булмый\n"
        "  3  (check) программа сораулар файлы белән эшли, ләкин укучылар күрсәтелгән кимчелекләргә юлыгачак\n"
        "Һәр команданың белешмәсе (--help) аның кодларын төгәлрәк аңлата.\n",
        "belemchek-teacher — инструмент учителя для работы с файлами вопросов и результатами тестов Белемчек.\n"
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
        "не называет один из этих языков, сообщения выводятся на татарском. В Windows, если ни одна из\n"
        "них не задана, берётся язык интерфейса Windows.\n"
        "\n"
        "Коды выхода:\n"
        "  0  работа сделана, проблем не найдено\n"
        "  1  работа сделана, но найдены проблемы (они названы)\n"
        "  2  ничего не сделано: неверная командная строка или файл нельзя прочитать либо записать\n"
        "  3  (check) программа работает с файлом вопросов, но ученики столкнутся с названными проблемами\n"
        "Справка каждой команды (--help) объясняет её коды подробнее.\n",
        "belemchek-teacher — the teacher's tool for Belemchek's question banks and results.\n"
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
        "languages, they are in Tatar. On Windows, when none of them is set, Windows' display language\n"
        "is taken.\n"
        "\n"
        "Exit status:\n"
        "  0  the work was done and nothing wrong was found\n"
        "  1  the work was done, but something is wrong (it is named)\n"
        "  2  nothing was done: a wrong command line, or a file that cannot be read or written\n"
        "  3  (check) the program runs the question bank, but pupils will meet the problems named\n"
        "Each command's help (--help) says more of what its codes mean.\n",
    },
    CatalogueEntry{
        ResultsSummaryLine,
        "нәтиҗәләр файлы буенча йомгак, таблица (.xlsx яки .csv) һәм диаграмма рәсеме (.png)",
        "сводка, таблица (.xlsx или .csv) и картинка диаграммы (.png) по журналу результатов",
        "a summary, a table (.xlsx or .csv) and a picture of the chart (.png) of the results log",
    },
    CatalogueEntry{
        ResultsHelp,
        "Кулланылышы: belemchek-teacher results [НӘТИҖӘЛӘР_ФАЙЛЫ] [-o ТАБЛИЦА]\n"
        "\n"
        "Нәтиҗәләр файлын укый (ул күрсәтелмәсә, шушы папкадагы rezf.txt файлын) һәм йомгак чыгара:\n"
        "һәр тест һәм класс өчен ничә тапкыр тапшырылганы, «5», «4», «3», «2» билгеләре саны һәм уртача билге.\n"
        "Файл программа язганча (DOS кодировкасында) яки UTF-8, Windows-1251, KOI8-R итеп саклап\n"
        "куелган булырга мөмкин; һәр язма үз кодировкасында укыла.\n"
        "Тулы язмага кермәгән һәр юл номеры белән күрсәтелә.\n"
        "\n"
        "  -o ТАБЛИЦА, --output ТАБЛИЦА\n"
        "        барлык нәтиҗәләрне таблицага да яза:\n"
        "        ….xlsx  электрон таблицалар китабы: нәтиҗәләр бите һәм диаграммалы йомгак бите;\n"
        "        ….csv   CSV таблица (UTF-8, BOM белән), теләсә кайсы электрон таблица программасы өчен;\n"
        "        ….png   диаграмма рәсеме: класслар буенча билгеләр (беренче 4 тест).\n"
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
        "для каждого теста и класса — сколько раз он пройден, число оценок «5», «4», «3», «2» и средний балл.\n"
        "Журнал может быть таким, каким его пишет программа (в кодировке DOS), или сохранённым в UTF-8,\n"
        "Windows-1251, KOI8-R; каждая запись читается в своей кодировке.\n"
        "Каждая строка, не входящая ни в одну целую запись, указывается с её номером.\n"
        "\n"
        "  -o ТАБЛИЦА, --output ТАБЛИЦА\n"
        "        записать все результаты ещё и в таблицу:\n"
        "        ….xlsx  книга электронных таблиц: лист результатов и лист сводки с диаграммой;\n"
        "        ….csv   таблица CSV (UTF-8 с меткой BOM) для любой программы электронных таблиц;\n"
        "        ….png   картинка диаграммы: оценки по классам (первые 4 теста).\n"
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
        "for each test and class, how many times it was taken, how many got each of the marks 5, 4, 3\n"
        "and 2, and the mean mark. The log may be as the program writes it (in its DOS code page) or saved as\n"
        "UTF-8, Windows-1251 or KOI8-R, each record read in its own encoding. Every line that is not part of\n"
        "a whole record is named with its line number.\n"
        "\n"
        "  -o TABLE, --output TABLE\n"
        "        also write every result into a table:\n"
        "        ….xlsx  a workbook: a sheet of the results and a sheet of the summary with a chart;\n"
        "        ….csv   a CSV table (UTF-8 with a byte-order mark) for any spreadsheet program;\n"
        "        ….png   a picture of the chart: the marks by class (of the first 4 tests).\n"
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
        "«{1}» файлының зурлыгы — {2} МБ. Нәтиҗәләр файлы бу кадәр зур булмый: чик — {3} МБ, бу йөз илле "
        "меңнән артык нәтиҗә. Бу дөрес файлмы?",
        "Размер «{1}» — {2} МБ. Журнал результатов не бывает таким большим: предел — {3} МБ, это более "
        "ста пятидесяти тысяч результатов. Это нужный файл?",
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
        LogWaitingForLock,
        "«{1}» файлы хәзер бикле: башка программа анда нәтиҗә яза. Ул язып бетергәч, файл укылачак "
        "(көтү {2} секундтан артмый)…",
        "Файл «{1}» сейчас занят: другая программа записывает в него результат. Журнал будет прочитан, "
        "как только она закончит (ожидание — не дольше {2} {2|секунды|секунд|секунд})…",
        "“{1}” is locked: another program is writing a result to it. The log will be read as soon as it "
        "has finished (waiting at most {2} {2|second|seconds})…",
    },
    CatalogueEntry{
        LogWaitingHeldOpen,
        "«{1}» файлы башка программада ачык, һәм ул аны башкаларга укырга ирек бирми (бәлки, электрон "
        "таблицада). Файл ябылгач, ул укылачак (көтү {2} секундтан артмый)…",
        "Файл «{1}» открыт в другой программе, которая не даёт его читать (возможно, в электронной "
        "таблице). Журнал будет прочитан, как только его закроют (ожидание — не дольше {2} "
        "{2|секунды|секунд|секунд})…",
        "“{1}” is open in another program that lets no one else read it (a spreadsheet, perhaps). The log "
        "will be read as soon as it is closed (waiting at most {2} {2|second|seconds})…",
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
    CatalogueEntry{
        LogLettersLost,
        "{1}: {2} язма (беренчесе {3}{3|нче|нчы} юлда) {4} кодировкасында сакланган, ә анда ә ө ү җ ң һ "
        "хәрефләре юк: тест һәм укучы исемнәрендә алар урынында «?» тора. Билгеләр һәм саннар тулы. "
        "Файлны яңадан саклап, бу хәрефләрне кире кайтарып булмый.",
        "{1}: {2} {2|запись|записи|записей} (первая — в строке {3}) {2|сохранена|сохранены|сохранены} в "
        "кодировке {4}, где нет букв ә ө ү җ ң һ: в названиях тестов и именах учеников на их месте стоит "
        "«?». Оценки и числа целы. Новым сохранением файла эти буквы не вернуть.",
        "{1}: {2} {2|record|records} (the first at line {3}) {2|was|were} saved as {4}, which has no letters "
        "ә ө ү җ ң һ: in the titles and the pupils' names “?” stands where they were. The marks and figures "
        "are whole. Saving the file again cannot bring those letters back.",
    },

    // ---- the table file ----
    CatalogueEntry{
        OutputBadExtension,
        "«{1}»: таблица файлының исеме .xlsx (электрон таблицалар китабы), .csv (CSV таблица) яки .png "
        "(диаграмма рәсеме) белән бетәргә тиеш.",
        "«{1}»: имя файла таблицы должно оканчиваться на .xlsx (книга электронных таблиц), .csv "
        "(таблица CSV) или .png (картинка диаграммы).",
        "“{1}”: the table's file name must end in .xlsx (a workbook), .csv (a CSV table) or .png (a picture "
        "of the chart).",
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
    CatalogueEntry{
        SummaryNoWholeRecord,
        "{1}: бер язма да тулысынча укылмады (юллары өстәрәк күрсәтелде).",
        "{1}: ни одна запись не прочитана целиком (их строки названы выше).",
        "{1}: no record could be read whole (their lines are named above).",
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
    CatalogueEntry{ColumnTaken, "Барлыгы", "Всего", "Taken"},
    CatalogueEntry{ColumnMean, "Уртача билге", "Средний балл", "Mean mark"},
    CatalogueEntry{SheetRecords, "Нәтиҗәләр", "Результаты", "Results"},
    CatalogueEntry{SheetSummary, "Йомгак", "Сводка", "Summary"},
    CatalogueEntry{ChartTitle, "{1}: класслар буенча билгеләр", "{1}: оценки по классам", "{1}: marks by class"},
    CatalogueEntry{ChartAxisTaken, "Тапшырылган тестлар", "Пройдено тестов", "Tests taken"},

    // ---- the commands check and convert ----
    CatalogueEntry{
        CheckSummaryLine,
        "сораулар файлын программа укыганча тикшерә",
        "проверяет файл вопросов так, как его читает программа",
        "checks a question bank as the program reads it",
    },
    CatalogueEntry{
        CheckHelp,
        "Кулланылышы: belemchek-teacher check [СОРАУЛАР_ФАЙЛЫ]\n"
        "\n"
        "Сораулар файлын (ул күрсәтелмәсә, шушы папкадагы test4.TXT файлын; исеме баш яки кечкенә\n"
        "хәрефләр белән язылса да, программа тапканча табыла) программа укыганча укый һәм һәр кимчелекне\n"
        "юл номеры белән һәм программа аның белән нишләячәген әйтеп күрсәтә:\n"
        "  файлның кодировкасы (UTF-8, программаның DOS кодировкасы яки программа укымый торганы);\n"
        "  баш өлеш: тест исеме һәм 2нче, 3нче юллардагы саннар;\n"
        "  җитмәгән яки өзелгән сораулар, соңгы сораудан соң беркайчан да укылмый торган юллар;\n"
        "  сорауларның җиде юллы тәртибе кайда бозыла (буш юл, артык яки җитмәгән юл): аннан соңгы\n"
        "  барлык сораулар ялгыш юллардан укыла;\n"
        "  1дән 4кә кадәр булмаган дөрес җавап номеры (андый сорауга дөрес җавап биреп булмый);\n"
        "  экранда күренгәннән озынрак текстлар (исемнең һәм сорауның һәр юлының 50 символы, җавапның\n"
        "  40 символы), буш җаваплар, ике тапкыр кабатланган сораулар;\n"
        "  программа кодировкасында булмаган хәрефләр һәм алар урынында нәрсә күренәчәге; экранда\n"
        "  тамга булып күренә торган табуляция һәм башка идарә билгеләре.\n"
        "Башта кимчелекләр: юллар кайда күчкәне, аннары калганнары файлдагы тәртиптә. Аннары\n"
        "укучыларга комачауламаган үзгәрешләр (типографик куштырнаклар һәм сызыклар гадиләре булып,\n"
        "баш Ө Ү Җ Ң Һ кечкенә хәрефләр булып, өзелмәс пробеллар гади пробел булып укыла) — һәр төре\n"
        "бер тапкыр, саны һәм беренче юллары белән.\n"
        "Файл укыла гына, аңа беркайчан да язылмый.\n"
        "\n"
        "Чыгу кодлары:\n"
        "  0  программа бу файл белән эшли, һәм укучылар анда язылганны күрә\n"
        "  1  программа бу файлны кабул итми: эшли башлаганда хата күрсәтә һәм туктый\n"
        "  2  файлны укып булмый: ул юк, папка, укырга рөхсәт юк яки ул артык зур\n"
        "  3  программа бу файл белән эшли, ләкин укучылар күрсәтелгән кимчелекләргә юлыгачак: дөрес\n"
        "     җавап биреп булмый торган сорау, дөрес күренмәгән хәрефләр, экранга сыймаган текст\n",
        "Использование: belemchek-teacher check [ФАЙЛ_ВОПРОСОВ]\n"
        "\n"
        "Читает файл вопросов (если он не указан — test4.TXT в текущей папке; имя находится при любом\n"
        "регистре букв, как его находит программа) так же, как его читает программа, и называет каждую\n"
        "проблему с номером строки и тем, что с ней сделает программа:\n"
        "  кодировку файла (UTF-8, DOS-кодировка программы или та, которую программа не читает);\n"
        "  заголовок: название теста и числа в строках 2 и 3;\n"
        "  недостающие или оборванные вопросы и строки после последнего вопроса, которые не читаются;\n"
        "  где сбивается порядок по семь строк на вопрос (пустая, лишняя или недостающая строка), после\n"
        "  чего все вопросы читаются не из своих строк;\n"
        "  номер верного ответа не от 1 до 4 (на такой вопрос нельзя ответить верно);\n"
        "  тексты длиннее того, что видно на экране (50 символов названия и каждой строки вопроса,\n"
        "  40 символов ответа), пустые ответы, повторяющиеся вопросы;\n"
        "  буквы, которых нет в кодировке программы, и то, что программа покажет вместо них; знаки\n"
        "  табуляции и другие управляющие символы, которые видны на экране как значки.\n"
        "Сначала названы проблемы: где сдвинулись строки, затем остальные в порядке файла. Потом то,\n"
        "что ученикам не мешает (типографские кавычки и тире читаются как простые, заглавные\n"
        "Ө Ү Җ Ң Һ — как строчные, неразрывные пробелы — как обычные), — каждый вид один раз, с числом\n"
        "мест и первыми строками.\n"
        "Файл только читается, в него ничего не пишется.\n"
        "\n"
        "Коды выхода:\n"
        "  0  программа работает с этим файлом, и ученики видят то, что в нём написано\n"
        "  1  программа не принимает этот файл: при запуске она показывает ошибку и завершается\n"
        "  2  файл нельзя прочитать: его нет, это папка, нет прав на чтение или он слишком велик\n"
        "  3  программа работает с этим файлом, но ученики столкнутся с названными проблемами: вопрос,\n"
        "     на который нельзя ответить верно, неверно показанные буквы, текст, обрезанный экраном\n",
        "Usage: belemchek-teacher check [BANK]\n"
        "\n"
        "Reads the question bank (test4.TXT in the current folder when none is given, found whatever the\n"
        "case of its name, as the program finds it) exactly as the program reads it, and names every\n"
        "problem with its line number and what the program does about it:\n"
        "  the encoding (UTF-8, the program's DOS code page, or one that the program cannot read);\n"
        "  the header: the test's title and the numbers on lines 2 and 3;\n"
        "  questions missing or cut short, and lines behind the last question that are never read;\n"
        "  where the seven lines of each question lose their rhythm (a blank line, a line missing or too\n"
        "  many), after which every question is read from the wrong lines;\n"
        "  a right answer's number outside 1 to 4 (such a question can never be answered right);\n"
        "  texts longer than the screen shows (50 characters of the title and of each question line,\n"
        "  40 of an answer), empty answers, questions that appear twice;\n"
        "  letters that the program's code page lacks, and what it shows instead; tabs and other control\n"
        "  characters, which the screen shows as signs.\n"
        "The problems come first: where the lines moved, then the rest in the order of the file. Then\n"
        "what does not hinder pupils (typographic quotes and dashes read as plain ones, capital\n"
        "Ө Ү Җ Ң Һ as small letters, no-break spaces as ordinary ones), once for each kind, with how\n"
        "many places and the first lines.\n"
        "The bank is only read, never written.\n"
        "\n"
        "Exit status:\n"
        "  0  the program runs this bank, and pupils see what is written in it\n"
        "  1  the program refuses this bank: at start-up it shows an error and ends\n"
        "  2  the file cannot be read: it is missing, a folder, may not be read, or is far too large\n"
        "  3  the program runs this bank, but pupils will meet the problems named: a question that can\n"
        "     never be answered right, letters that show wrong, text the screen cuts\n",
    },
    CatalogueEntry{
        ConvertSummaryLine,
        "сораулар яки нәтиҗәләр файлын DOS кодировкасыннан UTF-8гә яки киресенчә күчерә",
        "переводит файл вопросов или журнал из DOS-кодировки в UTF-8 или обратно",
        "converts a bank or a log between the program's DOS code page and UTF-8",
    },
    CatalogueEntry{
        ConvertHelp,
        "Кулланылышы: belemchek-teacher convert ФАЙЛ ЯҢА_ФАЙЛ\n"
        "\n"
        "Сораулар файлын яки нәтиҗәләр файлын программаның DOS кодировкасыннан UTF-8гә яки киресенчә\n"
        "күчерә; юнәлеше файлның үзеннән билгеләнә: DOS кодировкасындагы файл UTF-8 итеп языла, UTF-8\n"
        "файл DOS кодировкасында языла (иске программа өчен яки нәтиҗәләр файлын кире кайтару өчен).\n"
        "  UTF-8 BOM тамгасы белән языла: шулай итеп аны теләсә кайсы редактор (Блокнот та) һәм\n"
        "  программаның үзе дә UTF-8 дип таный.\n"
        "  Программа кодировкасында булмаган хәрефләр программа укыганча языла (баш Ө Ү Җ Ң Һ —\n"
        "  кечкенә хәрефләр булып, типографик куштырнаклар һәм сызыклар гадиләре булып, калганы «?»\n"
        "  булып), һәм һәрберсе юлы һәм символы белән күрсәтелә.\n"
        "ФАЙЛга беркайчан да язылмый; ЯҢА_ФАЙЛ ФАЙЛның үзе (яки аңа сылтама) була алмый. Андый исемле\n"
        "файл булса, яңасы тулысынча язылгач кына аны алыштыра.\n"
        "Программа нәтиҗәләрне rezf.txt файлына DOS кодировкасында өсти: UTF-8гә күчерелгән нәтиҗәләр\n"
        "файлы уку өчен генә; программа аңа яңадан яза башлаганчы аны кире күчерегез.\n"
        "\n"
        "Чыгу кодлары:\n"
        "  0  ЯҢА_ФАЙЛ язылды, һәр символ үзгәрешсез\n"
        "  1  ЯҢА_ФАЙЛ язылды, ләкин кайбер символлар алмаштырылды (алар күрсәтелде)\n"
        "  2  бернәрсә дә язылмады: команда юлы дөрес түгел, ФАЙЛны укып булмый яки ул текст түгел,\n"
        "     яисә ЯҢА_ФАЙЛны язып булмый\n",
        "Использование: belemchek-teacher convert ФАЙЛ НОВЫЙ_ФАЙЛ\n"
        "\n"
        "Переводит файл вопросов или журнал результатов из DOS-кодировки программы в UTF-8 или обратно;\n"
        "направление определяется по самому файлу: файл в DOS-кодировке записывается в UTF-8, файл в\n"
        "UTF-8 — в DOS-кодировке (для старой программы или чтобы вернуть журнал на место).\n"
        "  UTF-8 записывается с меткой BOM, чтобы любой редактор (и Блокнот) и сама программа узнали\n"
        "  в нём UTF-8.\n"
        "  Буквы, которых нет в кодировке программы, записываются так, как их читает программа\n"
        "  (заглавные Ө Ү Җ Ң Һ — строчными, типографские кавычки и тире — простыми, остальное — «?»),\n"
        "  и каждая называется со строкой и позицией.\n"
        "В ФАЙЛ ничего не пишется; НОВЫЙ_ФАЙЛ не может быть самим ФАЙЛом (или ссылкой на него).\n"
        "Существующий файл с этим именем заменяется, только когда новый записан целиком.\n"
        "Программа дописывает результаты в rezf.txt в DOS-кодировке: журнал, переведённый в UTF-8, —\n"
        "только для чтения; переведите его обратно, прежде чем программа снова будет в него писать.\n"
        "\n"
        "Коды выхода:\n"
        "  0  НОВЫЙ_ФАЙЛ записан, все символы без изменений\n"
        "  1  НОВЫЙ_ФАЙЛ записан, но некоторые символы заменены (они названы)\n"
        "  2  ничего не записано: неверная командная строка, ФАЙЛ нельзя прочитать или это не текст,\n"
        "     либо НОВЫЙ_ФАЙЛ нельзя записать\n",
        "Usage: belemchek-teacher convert IN OUT\n"
        "\n"
        "Converts a question bank or a results log between the program's DOS code page and UTF-8, in the\n"
        "direction the file itself gives: a file in the code page is written as UTF-8, a file in UTF-8 is\n"
        "written in the code page (for the old program, or to put a log back).\n"
        "  UTF-8 is written with a byte-order mark, so that every editor, Notepad included, and the\n"
        "  program itself know it for UTF-8.\n"
        "  Letters that the code page lacks are written as the program reads them (capital Ө Ү Җ Ң Һ as\n"
        "  the small letters, typographic quotes and dashes as plain ones, anything else as “?”), and\n"
        "  each is named with its line and column.\n"
        "IN is never written; OUT may not be IN (nor a link to it). A file named OUT is replaced, and only\n"
        "once the new one is written whole.\n"
        "The program appends its results to rezf.txt in the code page: a log converted to UTF-8 is for\n"
        "reading; convert it back before the program writes to it again.\n"
        "\n"
        "Exit status:\n"
        "  0  OUT was written, every character as it was\n"
        "  1  OUT was written, but some characters were replaced (they are named)\n"
        "  2  nothing was written: a wrong command line, an IN that cannot be read or is not text, or an\n"
        "     OUT that cannot be written\n",
    },
    CatalogueEntry{
        OneBankOnly,
        "belemchek-teacher {1}: бер генә сораулар файлы күрсәтергә була, ә «{3}» артыннан тагын «{2}» бар.",
        "belemchek-teacher {1}: можно указать только один файл вопросов, а после «{3}» стоит ещё «{2}».",
        "belemchek-teacher {1}: one bank only, but “{2}” follows “{3}”.",
    },
    CatalogueEntry{
        ConvertNeedsTwoFiles,
        "belemchek-teacher {1}: ике файл күрсәтегез: күчерәсен һәм язылачагын (мәсәлән, belemchek-teacher "
        "convert test4.TXT test4-utf8.txt).",
        "belemchek-teacher {1}: укажите два файла: исходный и тот, что будет записан (например, "
        "belemchek-teacher convert test4.TXT test4-utf8.txt).",
        "belemchek-teacher {1}: give two files, the one to convert and the one to write (for example "
        "belemchek-teacher convert test4.TXT test4-utf8.txt).",
    },

    // ---- reading a bank or a file to convert ----
    CatalogueEntry{
        BankMissing,
        "«{1}» сораулар файлы юк. Аның урынын күрсәтегез (belemchek-teacher check ПАПКА/test4.TXT) яки "
        "команданы программа папкасында эшләтеп җибәрегез.",
        "Файла вопросов «{1}» нет. Укажите путь к нему (belemchek-teacher check ПАПКА/test4.TXT) или "
        "запустите команду в папке программы.",
        "There is no question bank “{1}”. Give its path (belemchek-teacher check FOLDER/test4.TXT) or run the "
        "command in the program's folder.",
    },
    CatalogueEntry{FileMissing, "«{1}» файлы юк.", "Файла «{1}» нет.", "There is no file “{1}”."},
    CatalogueEntry{
        FileIsFolder,
        "«{1}» — папка, файл түгел. Андагы файлны күрсәтегез, мәсәлән: {2}",
        "«{1}» — это папка, а не файл. Укажите файл в ней, например: {2}",
        "“{1}” is a folder, not a file. Give the file in it, for example {2}",
    },
    CatalogueEntry{
        FileNotFile,
        "«{1}» гади файл түгел (җайланма яки канал).",
        "«{1}» — не обычный файл (устройство или канал).",
        "“{1}” is not an ordinary file (a device or a pipe).",
    },
    CatalogueEntry{
        FileNoPermission,
        "«{1}» файлын укырга рөхсәт юк. Компьютер администраторыннан рөхсәт сорагыз.",
        "Нет прав на чтение файла «{1}». Попросите их у администратора компьютера.",
        "You may not read “{1}”. Ask the computer's administrator for permission.",
    },
    CatalogueEntry{
        FileUnreadable,
        "«{1}» файлын укып булмый: {2}.",
        "Файл «{1}» не читается: {2}.",
        "“{1}” cannot be read: {2}.",
    },
    CatalogueEntry{
        FileTooLarge,
        "«{1}» файлының зурлыгы — {2} МБ. Сораулар яки нәтиҗәләр файлы бу кадәр зур булмый (чик — {3} МБ). "
        "Бу дөрес файлмы?",
        "Размер «{1}» — {2} МБ. Файл вопросов или журнал результатов не бывает таким большим (предел — "
        "{3} МБ). Это нужный файл?",
        "“{1}” is {2} MB. A question bank or a results log is never that large (the limit is {3} MB). Is it "
        "the right file?",
    },
    CatalogueEntry{
        FileBusy,
        "«{1}» файлы {2} секунд буе башка программа тарафыннан бикләнгән. Бераздан кабатлагыз.",
        "Файл «{1}» уже {2} {2|секунду|секунды|секунд} занят другой программой. Повторите чуть позже.",
        "“{1}” has been locked by another program for {2} {2|second|seconds}. Try again in a moment.",
    },

    // ---- check: how the bank was saved ----
    CatalogueEntry{
        EncodingUtf8Bom,
        "{1}: файл UTF-8 итеп (BOM тамгасы белән) сакланган; программа аның хәрефләрен укыганда үз "
        "кодировкасына күчерә.",
        "{1}: файл сохранён в UTF-8 (с меткой BOM); программа переводит его буквы в свою кодировку при "
        "чтении.",
        "{1}: saved as UTF-8 with a byte-order mark; the program turns its letters into its own code page as "
        "it reads them.",
    },
    CatalogueEntry{
        EncodingUtf8,
        "{1}: файл UTF-8 итеп (BOM тамгасыз) сакланган; программа аның хәрефләрен укыганда үз "
        "кодировкасына күчерә.",
        "{1}: файл сохранён в UTF-8 (без метки BOM); программа переводит его буквы в свою кодировку при "
        "чтении.",
        "{1}: saved as UTF-8 (without a byte-order mark); the program turns its letters into its own code "
        "page as it reads them.",
    },
    CatalogueEntry{
        EncodingCodepage,
        "{1}: файл программаның DOS кодировкасында (татар хәрефләре өстәлгән CP866) сакланган, иске "
        "программаның файллары кебек.",
        "{1}: файл сохранён в DOS-кодировке программы (CP866 с татарскими буквами), как файлы старой "
        "программы.",
        "{1}: saved in the program's DOS code page (CP866 with the Tatar letters), as the old program's banks "
        "are.",
    },
    CatalogueEntry{
        EncodingAscii,
        "{1}: файлда латин хәрефләре, цифрлар һәм билгеләр генә; алар UTF-8дә дә, программа "
        "кодировкасында да бер үк.",
        "{1}: в файле только латинские буквы, цифры и знаки; они одинаковы и в UTF-8, и в кодировке "
        "программы.",
        "{1}: only Latin letters, digits and signs, which are the same in UTF-8 and in the program's code "
        "page.",
    },
    CatalogueEntry{
        EncodingUtf16Le,
        "{1}: файл Юникод итеп сакланган (UTF-16 LE; Windows Блокнотында бу кодировка «Юникод» дип атала); "
        "программа аның хәрефләрен укыганда үз кодировкасына күчерә.",
        "{1}: файл сохранён в Юникоде (UTF-16 LE; в Блокноте Windows эта кодировка называется «Юникод»); "
        "программа переводит его буквы в свою кодировку при чтении.",
        "{1}: saved as Unicode (UTF-16 LE, the encoding Windows Notepad calls “Unicode”); the program turns "
        "its letters into its own code page as it reads them.",
    },
    CatalogueEntry{
        EncodingUtf16Be,
        "{1}: файл Юникод итеп сакланган (UTF-16 BE; Windows Блокнотында бу кодировка «Юникод Big Endian» дип "
        "атала); программа аның хәрефләрен укыганда үз кодировкасына күчерә.",
        "{1}: файл сохранён в Юникоде (UTF-16 BE; в Блокноте Windows эта кодировка называется «Юникод Big "
        "Endian»); программа переводит его буквы в свою кодировку при чтении.",
        "{1}: saved as Unicode (UTF-16 BE, the encoding Windows Notepad calls “Unicode big endian”); the "
        "program turns its letters into its own code page as it reads them.",
    },
    CatalogueEntry{
        LooksLikeUtf16,
        "{1}: бу файл Юникод (UTF-16) итеп сакланган текстка охшаган, ләкин аның башында моны әйтүче тамга "
        "юк, һәм программа моңа ышана алмый: ул файлны үзенең DOS кодировкасында укый, һәм хәрефләр дөрес "
        "чыкмый. Файлны текст редакторында ачыгыз һәм UTF-8 итеп саклагыз (Блокнотта: «Сохранить как», "
        "аннары «Кодировка» юлында UTF-8).",
        "{1}: похоже, файл сохранён в Юникоде (UTF-16), но в его начале нет метки, которая бы это "
        "подтверждала, и программа не может быть в этом уверена: она читает файл в своей DOS-кодировке, и "
        "буквы выходят неправильными. Откройте файл в текстовом редакторе и сохраните его в UTF-8 (в "
        "Блокноте: «Сохранить как», затем в поле «Кодировка» — UTF-8).",
        "{1}: this looks like text saved as Unicode (UTF-16), but without the mark at its start that would "
        "say so, and the program cannot be sure of it: it reads the file in its DOS code page, and the "
        "letters come out wrong. Open the file in a text editor and save it as UTF-8 (in Notepad: “Save "
        "As”, then UTF-8 under “Encoding”).",
    },
    CatalogueEntry{
        LooksLikeForeign,
        "{1}: бу файл {2} кодировкасында (иске Windows яки Unix программаларының кириллица кодировкасы) "
        "сакланганга охшаган, ә программа аны укый алмый: ул файлны үзенең DOS кодировкасында укый, һәм "
        "хәрефләр башка хәрефләр һәм билгеләр булып чыга. Файлны текст редакторында ачыгыз (сораса, {2} "
        "кодировкасын сайлагыз) һәм UTF-8 итеп саклагыз.",
        "{1}: похоже, файл сохранён в кодировке {2} (кириллическая кодировка старых программ Windows или "
        "Unix), которую программа не читает: она читает файл в своей DOS-кодировке, и буквы превращаются в "
        "другие буквы и знаки. Откройте файл в текстовом редакторе "
        "(если он спросит, выберите {2}) и сохраните его в UTF-8.",
        "{1}: this looks like {2} (a Cyrillic encoding of old Windows or Unix programs), which the program "
        "cannot read: it reads the file in its own DOS code page, and the letters come out as other letters "
        "and signs. Open the file in a text editor (choose "
        "{2} if it asks) and save it as UTF-8.",
    },
    CatalogueEntry{
        LettersLost,
        "{1}: сүзләр эчендә {3} «?» билгесе бар, беренчесе {4}{4|нче|нчы} юлда: болар — ә ө ү җ ң һ "
        "хәрефләре, {2} кодировкасында аларның кодлары юк, һәм алар файл сакланганда ук югалган. Файлны "
        "UTF-8 итеп яңадан саклау аларны кире кайтармый: ул хәрефләрне яңадан языгыз яки файлны элеккеге "
        "күчермәдән алыгыз.",
        "{1}: внутри слов {3} {3|знак|знака|знаков} «?», первый в строке {4}: это татарские буквы ә ө ү җ "
        "ң һ, для которых в {2} нет кодов; они потеряны ещё при сохранении файла. Если сохранить его в "
        "UTF-8, они не вернутся: наберите эти буквы заново или возьмите файл из более ранней копии.",
        "{1}: {3} {3|“?” stands|“?” stand} inside words, the first on line {4}: these are the Tatar letters "
        "ә ө ү җ ң һ, which {2} has no codes for, lost when the file was saved. Saving it again as UTF-8 "
        "cannot bring them back: type those letters again, or take the bank from an earlier copy.",
    },
    CatalogueEntry{
        MostlyUtf8,
        "{1}: файл UTF-8 итеп сакланган, ләкин кайбер байтлары UTF-8 түгел, беренчеләре {2}{2|нче|нчы} "
        "юлда (иске файлдан күчереп куелган текст булса кирәк). Шуңа күрә программа бөтен файлны иске "
        "кодировкасында укый, һәм һәр UTF-8 хәрефе ике билге булып чыга. {2}{2|нче|нчы} юлны төзәтегез "
        "һәм файлны яңадан UTF-8 итеп саклагыз.",
        "{1}: файл сохранён в UTF-8, но часть байтов — не UTF-8, первые из них в строке {2} (видимо, текст "
        "вставлен из старого файла). Поэтому программа читает весь файл в старой кодировке, и каждая буква "
        "UTF-8 превращается в два знака. Исправьте строку {2} и сохраните файл в UTF-8 заново.",
        "{1}: the file is UTF-8 except for some bytes, the first of them on line {2} (text pasted in from an "
        "old file?). So the program reads the whole file in its old code page, and every UTF-8 letter comes "
        "out as two signs. Correct line {2} and save the file as UTF-8 again.",
    },
    CatalogueEntry{
        Utf8WithSignNoBankHolds,
        "{1}: файл UTF-8 итеп BOM тамгасыз сакланган, ләкин анда «{2}» билгесе бар ({3}{3|нче|нчы} юлда), "
        "андый билге сораулар файлында булмый, ә кирилл хәрефе бер дә юк. Шуңа күрә программа аны үзенең иске "
        "DOS кодировкасыннан аера алмый һәм шул кодировкада укый: латин хәрефләреннән башка һәр символ башка "
        "билгеләр булып чыга. Файлны UTF-8 итеп BOM тамгасы белән саклагыз (ул чагында программа бу билге "
        "урынына «?» күрсәтә) яки билгене башкача языгыз.",
        "{1}: файл сохранён в UTF-8 без метки BOM, но в нём есть знак «{2}» (строка {3}), какого не бывает в "
        "файле вопросов, и нет ни одной кириллической буквы. Поэтому программа не может отличить его от своей "
        "старой DOS-кодировки и читает его в ней: каждый символ, кроме латинских букв, превращается в другие "
        "знаки. Сохраните файл в UTF-8 с меткой BOM (тогда программа покажет вместо этого знака «?») или "
        "запишите знак иначе.",
        "{1}: this is UTF-8 without a byte-order mark, but it holds “{2}” (line {3}), a sign no question bank "
        "holds, and no Cyrillic letter. So the program cannot tell it from its old DOS code page and reads it "
        "so: every character beyond the Latin letters comes out as other signs. Save the file as UTF-8 with a "
        "byte-order mark (the program then shows “?” for that sign), or write the sign another way.",
    },
    CatalogueEntry{
        LooksLikeDocument,
        "{1}: бу гади текст файлы түгел, ә текст эшкәртү программасы документы (.docx, .odt, .doc, .rtf "
        "яки .pdf кебек). Сораулар файлын гади текст итеп саклагыз: «Текст (.txt)», кодировкасы UTF-8.",
        "{1}: это не простой текстовый файл, а документ текстового процессора (вроде .docx, .odt, .doc, "
        ".rtf или .pdf). Сохраните файл вопросов как простой текст: «Текст (.txt)», кодировка UTF-8.",
        "{1}: this is not a plain text file but a word processor's document (such as .docx, .odt, .doc, .rtf "
        "or .pdf). Save the bank as plain text: “Text (.txt)”, encoding UTF-8.",
    },
    CatalogueEntry{
        NotText,
        "{1}: бу текст файлы түгел: ул рәсем яки программа файлына охшаган.",
        "{1}: это не текстовый файл: он похож на картинку или программу.",
        "{1}: this is not a text file: it looks like a picture or a program.",
    },

    // ---- check: the header ----
    CatalogueEntry{AtColumn, "{1}, {2}{2|нче|нчы} юл, {3}{3|нче|нчы} символ", "{1}, строка {2}, позиция {3}",
                   "{1}, line {2}, column {3}"},
    CatalogueEntry{
        FileEmpty,
        "{1}: файл буш. Сораулар файлы өч юлдан башлана: тест исеме, файлда ничә сорау барлыгы һәм укучы "
        "ничә сорауга җавап бирәсе; аннары һәр сорауга җиде юл.",
        "{1}: файл пуст. Файл вопросов начинается тремя строками: название теста, сколько вопросов в файле "
        "и на сколько отвечает ученик; затем по семь строк на каждый вопрос.",
        "{1}: the file is empty. A bank begins with three lines: the test's title, how many questions the "
        "file holds and how many a pupil answers; then seven lines for each question.",
    },
    CatalogueEntry{
        HeaderCutShort,
        "{1}: файл {2}{2|нче|нчы} юлдан соң, баш өлеш уртасында бетә. Сораулар файлы өч юлдан башлана: "
        "тест исеме, файлда ничә сорау барлыгы һәм укучы ничә сорауга җавап бирәсе.",
        "{1}: файл кончается после строки {2}, посреди заголовка. Файл вопросов начинается тремя строками: "
        "название теста, сколько вопросов в файле и на сколько отвечает ученик.",
        "{1}: the file ends after line {2}, in the middle of the header. A bank begins with three lines: the "
        "test's title, how many questions the file holds and how many a pupil answers.",
    },
    CatalogueEntry{
        TitleEmpty,
        "{1}: тест исеме буш: сорау экранында да, нәтиҗәләр файлында да исем булмаячак.",
        "{1}: название теста пустое: его не будет ни на экране вопросов, ни в журнале результатов.",
        "{1}: the test's title is empty: the question screen and the results log will show none.",
    },
    CatalogueEntry{
        TitleCut,
        "{1}: исемдә {2} символ; программа беренче 50 символны гына ала, «{3}» төшеп кала.",
        "{1}: в названии {2} {2|символ|символа|символов}; программа берёт только первые 50, «{3}» "
        "отбрасывается.",
        "{1}: the title has {2} characters; the program keeps the first 50 and drops “{3}”.",
    },
    CatalogueEntry{LineTotal, "файлда ничә сорау барлыгын", "сколько вопросов в файле",
                   "how many questions the file holds"},
    CatalogueEntry{LineToAsk, "укучы ничә сорауга җавап бирәсен", "на сколько вопросов отвечает ученик",
                   "how many questions a pupil answers"},
    CatalogueEntry{
        NumberMissing,
        "{1}: бу юлда {2} күрсәтүче сан булырга тиеш, ә анда «{3}» язылган. Программа аны 0 дип укый.",
        "{1}: в этой строке должно быть число — {2}, а в ней «{3}». Программа читает её как 0.",
        "{1}: this line should give {2} as a number, but it reads “{3}”. The program takes it as 0.",
    },
    CatalogueEntry{
        NumberRounded,
        "{1}: «{2}» — бөтен сан түгел; программа аны {3} итеп түгәрәкли.",
        "{1}: «{2}» — не целое число; программа округляет его до {3}.",
        "{1}: “{2}” is not a whole number; the program rounds it to {3}.",
    },
    CatalogueEntry{
        NumberOutOfRange,
        "{1}: «{2}» — программа өчен артык зур сан (монда ул −32768дән 32767гә кадәр саннарны гына укый).",
        "{1}: «{2}» — слишком большое для программы число (здесь она читает только числа от −32768 до "
        "32767).",
        "{1}: “{2}” is a number far too large for the program (it reads only numbers from −32768 to 32767 "
        "here).",
    },
    CatalogueEntry{
        TotalBelowOne,
        "{1}: файлда ким дигәндә бер сорау булырга тиеш, ә бу юлда {2} дип язылган.",
        "{1}: в файле должен быть хотя бы один вопрос, а в этой строке — {2}.",
        "{1}: the file must hold at least one question, but this line says {2}.",
    },
    CatalogueEntry{
        ToAskBelowOne,
        "{1}: укучы ким дигәндә бер сорауга җавап бирергә тиеш, ә бу юлда {2} дип язылган.",
        "{1}: ученик должен ответить хотя бы на один вопрос, а в этой строке — {2}.",
        "{1}: a pupil must answer at least one question, but this line says {2}.",
    },
    CatalogueEntry{
        MoreToAskThanTotal,
        "{1}: укучы {2} сорауга җавап бирергә тиеш, ә 2нче юл буенча файлда {3} сорау гына. Монда {3} яки "
        "кимрәк языгыз, яисә сораулар өстәгез һәм 2нче юлдагы санны арттырыгыз.",
        "{1}: ученик должен ответить на {2} {2|вопрос|вопроса|вопросов}, а по строке 2 в файле их только "
        "{3}. Напишите здесь не больше {3} или добавьте вопросы и увеличьте число в строке 2.",
        "{1}: a pupil is to answer {2} {2|question|questions}, but line 2 says the file holds only {3}. Write at most {3} "
        "here, or add questions and raise the number on line 2.",
    },
    CatalogueEntry{
        QuestionsInFile,
        "{1}: баш өлештән соң файлда {2} тулы сорау бар: бу юлга {2} языгыз.",
        "{1}: после заголовка в файле {2} {2|целый вопрос|целых вопроса|целых вопросов}: напишите в этой "
        "строке {2}.",
        "{1}: the file holds {2} whole {2|question|questions} behind the header: write {2} on this line.",
    },
    CatalogueEntry{
        NoQuestionsInFile,
        "{1}: баш өлештән соң файлда бер тулы сорау да юк.",
        "{1}: после заголовка в файле нет ни одного целого вопроса.",
        "{1}: the file holds no whole question behind the header.",
    },

    // ---- check: the questions ----
    CatalogueEntry{
        RecordMissing,
        "{1}: 2нче юл буенча файлда {2} сорау, ә ул монда, {3}{3|нче|нчы} сораудан соң бетә: "
        "{4}{4|нче|нчы} сорау юк. 2нче юлга {3} языгыз яки җитмәгән сорауларны өстәгез.",
        "{1}: по строке 2 в файле {2} {2|вопрос|вопроса|вопросов}, а он кончается здесь, после вопроса {3}: "
        "вопроса {4} нет. Напишите в строке 2 число {3} или добавьте недостающие вопросы.",
        "{1}: line 2 says the file holds {2} {2|question|questions}, but it ends here, after question {3}: question {4} is "
        "missing. Write {3} on line 2, or add the questions that are missing.",
    },
    CatalogueEntry{
        NoRecordAtAll,
        "{1}: 2нче юл буенча файлда {2} сорау, ә ул баш өлештән соң ук бетә: бер сорау да юк.",
        "{1}: по строке 2 в файле {2} {2|вопрос|вопроса|вопросов}, а он кончается сразу после заголовка: "
        "вопросов нет совсем.",
        "{1}: line 2 says the file holds {2} {2|question|questions}, but it ends right after the header: there is no "
        "question at all.",
    },
    CatalogueEntry{
        QuestionCutShort,
        "{1}: {2}{2|нче|нчы} сорау өзелгән: аның 7 юлыннан {3}{3|е|ы|се|сы} генә бар, шуннан соң файл "
        "бетә, {4} һәм аннан соңгылары юк. (Алдагы берәр сорауда юл җитмәсә яки артык булса, аннан соңгы "
        "барлык сораулар да күчә: һәр сорауга нәкъ җиде юл кирәк.)",
        "{1}: вопрос {2} оборван: файл кончается после {3} из его 7 строк, не хватает: {4} и всего, что за ним. "
        "(Если в каком-то вопросе раньше строки не хватает или есть лишняя, сдвигаются все вопросы после "
        "него: у каждого вопроса ровно семь строк.)",
        "{1}: question {2} is cut short: the file ends after {3} of its 7 lines, so {4} and what follows are "
        "missing. (A line missing or extra in any question before shifts every later one: each question "
        "needs exactly seven lines.)",
    },
    CatalogueEntry{FieldQuestion2, "сорауның икенче юлы", "вторая строка вопроса", "the question's second line"},
    CatalogueEntry{FieldAnswer, "{1}{1|нче|нчы} җавап", "ответ {1}", "answer {1}"},
    CatalogueEntry{FieldCorrect, "дөрес җавап номеры", "номер верного ответа", "the right answer's number"},
    CatalogueEntry{
        LineTooLong,
        "{1}: юл 32767 байттан озынрак; бу текст юлы түгел. Программа монда укуын туктата.",
        "{1}: строка длиннее 32767 байт; это не строка текста. Программа останавливает чтение здесь.",
        "{1}: the line is longer than 32767 bytes; it is no line of text. The program stops reading here.",
    },
    CatalogueEntry{
        QuestionCut,
        "{1}: сорау юлында {2} символ; экранда беренче 50 символ гына күренә, «{3}» төшеп кала.",
        "{1}: в строке вопроса {2} {2|символ|символа|символов}; на экране видны только первые 50, «{3}» "
        "отбрасывается.",
        "{1}: the question line has {2} characters; the screen shows the first 50 and drops “{3}”.",
    },
    CatalogueEntry{
        QuestionEmpty,
        "{1}: {2}{2|нче|нчы} сорауның тексты юк: аның ике юлы да буш.",
        "{1}: у вопроса {2} нет текста: обе его строки пустые.",
        "{1}: question {2} has no text: both of its lines are empty.",
    },
    CatalogueEntry{
        AnswerCut,
        "{1}: {2}{2|нче|нчы} җавапта {3} символ; экранда беренче 40 символ гына күренә, «{4}» күренми.",
        "{1}: в ответе {2} — {3} {3|символ|символа|символов}; на экране видны только первые 40, «{4}» не "
        "видно.",
        "{1}: answer {2} has {3} characters; the screen shows the first 40, without “{4}”.",
    },
    CatalogueEntry{
        AnswerEmpty,
        "{1}: {2}{2|нче|нчы} җавап буш: укучы сайлар өчен буш юл күрә.",
        "{1}: ответ {2} пустой: ученик видит для выбора пустую строку.",
        "{1}: answer {2} is empty: the pupil sees an empty line to choose.",
    },
    CatalogueEntry{
        CorrectNotNumber,
        "{1}: бу юлда дөрес җавап номеры (1дән 4кә кадәр) булырга тиеш, ә анда «{2}» язылган. Программа "
        "аны 0 дип укый, шуңа күрә бу сорауга беркайчан да дөрес җавап биреп булмый. Бу сорауда яки алдагы "
        "сорауларның берсендә артык яки җитмәгән юл юкмы?",
        "{1}: в этой строке должен быть номер верного ответа (от 1 до 4), а в ней «{2}». Программа читает "
        "её как 0, поэтому на этот вопрос нельзя ответить верно. Нет ли лишней или недостающей строки в "
        "этом вопросе или в одном из предыдущих?",
        "{1}: this line should give the number of the right answer (1 to 4), but it reads “{2}”. The "
        "program takes it as 0, so this question can never be answered right. Is a line missing or extra "
        "in this question or in one before it?",
    },
    CatalogueEntry{
        CorrectOutOfRange,
        "{1}: дөрес җавап номеры — {2}, ә 1дән 4кә кадәр җавапларны гына сайлап була: бу сорауга беркайчан "
        "да дөрес җавап биреп булмый.",
        "{1}: номер верного ответа — {2}, а выбрать можно только ответы с 1 по 4: на этот вопрос нельзя "
        "ответить верно.",
        "{1}: the right answer's number is {2}, but only answers 1 to 4 can be chosen: this question can "
        "never be answered right.",
    },
    CatalogueEntry{
        CorrectTooLarge,
        "{1}: дөрес җавап номеры «{2}» артык зур; программа аны 0 дип укый, ә ул бер җавапка да туры килми: "
        "бу сорауга беркайчан да дөрес җавап биреп булмый.",
        "{1}: номер верного ответа «{2}» слишком велик; программа читает его как 0, а это не номер ни "
        "одного ответа: на этот вопрос нельзя ответить верно.",
        "{1}: the right answer's number “{2}” is too large; the program reads it as 0, which matches no "
        "answer: this question can never be answered right.",
    },
    CatalogueEntry{
        DuplicateQuestion,
        "{1}: {2}{2|нче|нчы} сорау {3}{3|нче|нчы} сорау ({4}{4|нче|нчы} юл) белән бер үк: бер тестта ул ике "
        "тапкыр бирелергә мөмкин.",
        "{1}: вопрос {2} совпадает с вопросом {3} (строка {4}): в одном тесте он может попасться дважды.",
        "{1}: question {2} is the same as question {3} (line {4}): a test may ask it twice.",
    },
    CatalogueEntry{
        LinesNeverRead,
        "{1}: бу {3} юл 2нче юлда әйтелгән {2} сораудан соң, программа беркайчан да укымый торган урында тора.",
        "{1}: {3|эта строка стоит|эти строки стоят|эти строки стоят} после {2} {2|вопроса|вопросов|вопросов}, "
        "объявленных в строке 2; программа {3|её|их|их} никогда не читает.",
        "{1}: {3|this line comes|these lines come} after the {2} {2|question|questions} that line 2 announces; the "
        "program never reads {3|it|them}.",
    },
    CatalogueEntry{
        LinesNeverReadQuestions,
        "{1}: бу юллар 2нче юлда әйтелгән {2} сораудан соң тора һәм аларда тагын {3} сорау бар; программа аларны "
        "беркайчан да укымый. Аларны да файдалану өчен, 2нче юлга {4} языгыз.",
        "{1}: эти строки стоят после {2} {2|вопроса|вопросов|вопросов}, объявленных в строке 2, и содержат "
        "ещё {3} {3|вопрос|вопроса|вопросов}; программа их никогда не читает. Чтобы использовать и их, "
        "напишите в строке 2 число {4}.",
        "{1}: these lines come after the {2} {2|question|questions} that line 2 announces and hold {3} more "
        "{3|question|questions}; the program never reads them. To use them too, write {4} on line 2.",
    },
    CatalogueEntry{
        LinesNeverReadToEnd,
        "{1} һәм аннан соң: 2нче юлда әйтелгән {2} сораудан соңгы юллар; программа аларны беркайчан да "
        "укымый.",
        "{1} и дальше: строки после {2} {2|вопроса|вопросов|вопросов}, объявленных в строке 2; программа их "
        "никогда не читает.",
        "{1} and on: the lines after the {2} {2|question|questions} that line 2 announces; the program never reads them.",
    },
    CatalogueEntry{
        ShiftBlankLine,
        "{1}: юл буш; сораулар арасындагы буш юл аннан соңгы барлык юлларны күчерә, шуңа күрә {2}. Аны "
        "бетерегез.",
        "{1}: строка пустая; пустая строка между вопросами сдвигает все строки после неё, поэтому {2}. "
        "Удалите её.",
        "{1}: the line is empty; a blank line between questions moves every line after it, so {2}. Remove it.",
    },
    CatalogueEntry{
        ShiftBlankLines,
        "{1}: юллар буш; сораулар арасындагы буш юллар алардан соңгы барлык юлларны күчерә, шуңа күрә {2}. "
        "Аларны бетерегез.",
        "{1}: строки пустые; пустые строки между вопросами сдвигают все строки после них, поэтому {2}. "
        "Удалите их.",
        "{1}: the lines are empty; blank lines between questions move every line after them, so {2}. Remove "
        "them.",
    },
    CatalogueEntry{
        ShiftEmptyLine,
        "{1}: юл буш, һәм аның белән {2}{2|нче|нчы} сорау 7 юл урынына {3} юл алып тора; буш юл аннан "
        "соңгы барлык юлларны күчерә, шуңа күрә {4}. Аны бетерегез.",
        "{1}: строка пустая, и с ней вопрос {2} занимает {3} {3|строку|строки|строк} вместо 7; пустая "
        "строка сдвигает все строки после неё, поэтому {4}. Удалите её.",
        "{1}: the line is empty, and with it question {2} takes {3} lines instead of 7; the empty line moves "
        "every line after it, so {4}. Remove it.",
    },
    CatalogueEntry{
        ShiftExtraLines,
        "{1}: {2}{2|нче|нчы} сорау 7 юл урынына {3} юл алып тора (сорау тексты өч юлдамы, әллә артык җавап "
        "бармы?), һәм аннан соңгы барлык юллар күчә, шуңа күрә {4}. Артыгын бетерегез.",
        "{1}: вопрос {2} занимает {3} {3|строку|строки|строк} вместо 7 (текст вопроса на трёх строках или "
        "лишний ответ?), и все строки после него сдвигаются, поэтому {4}. Удалите лишнее.",
        "{1}: question {2} takes {3} lines instead of 7 (is its text on three lines, or is an answer too "
        "many?), and every line after it moves, so {4}. Remove what is too many.",
    },
    CatalogueEntry{
        ShiftMissingLines,
        "{1}: {2}{2|нче|нчы} сорауда 7 юл урынына {3} юл гына (сорауның икенче юлы яки бер җавап җитми), "
        "һәм аннан соңгы барлык юллар күчә, шуңа күрә {4}. Җитмәгәнен өстәгез (сорау бер юллы гына булса, "
        "буш юл).",
        "{1}: в вопросе {2} только {3} {3|строка|строки|строк} вместо 7 (не хватает второй строки вопроса "
        "или ответа), и все строки после него сдвигаются, поэтому {4}. Добавьте недостающее (пустую строку, "
        "если в вопросе одна строка).",
        "{1}: question {2} has only {3} lines instead of 7 (its second line or an answer is missing), and "
        "every line after it moves, so {4}. Add what is missing (an empty line where the question has one "
        "line only).",
    },
    CatalogueEntry{
        ShiftExtraLinesIn,
        "{1}: {2}–{3}{3|нче|нчы} сораулар {5} юл урынына {4} юл алып тора (аларның берсендә артык юл бар), һәм "
        "алардан соңгы барлык юллар күчә, шуңа күрә {6}. Артыгын бетерегез.",
        "{1}: вопросы с {2} по {3} занимают {4} {4|строку|строки|строк} вместо {5} (в одном из них лишняя "
        "строка), и все строки после них сдвигаются, поэтому {6}. Удалите лишнее.",
        "{1}: questions {2} to {3} take {4} lines instead of {5} (one of them has a line too many), and every "
        "line after them moves, so {6}. Remove what is too many.",
    },
    CatalogueEntry{
        ShiftMissingLinesIn,
        "{1}: {2}–{3}{3|нче|нчы} сорауларда {5} юл урынына {4} юл гына (аларның берсендә юл җитми: сорауның "
        "икенче юлы, җавап яки дөрес җавап номеры), һәм алардан соңгы барлык юллар күчә, шуңа күрә {6}. "
        "Җитмәгәнен өстәгез.",
        "{1}: в вопросах с {2} по {3} только {4} {4|строка|строки|строк} вместо {5} (в одном из них не хватает "
        "строки: второй строки вопроса, ответа или номера верного ответа), и все строки после них "
        "сдвигаются, поэтому {6}. Добавьте недостающее.",
        "{1}: questions {2} to {3} have only {4} lines instead of {5} (a line is missing in one of them: a "
        "question's second line, an answer or the right answer's number), and every line after them moves, "
        "so {6}. Add what is missing.",
    },
    CatalogueEntry{
        ShiftedQuestion,
        "{1}{1|нче|нчы} сорау үз юлларыннан укылмый, һәм аңа дөрес җавап биреп булмый",
        "вопрос {1} читается не из своих строк, и на него нельзя ответить верно",
        "question {1} is read from the wrong lines and cannot be answered right",
    },
    CatalogueEntry{
        ShiftedQuestions,
        "{1}–{2}{2|нче|нчы} сораулар үз юлларыннан укылмый, һәм аларга дөрес җавап биреп булмый",
        "вопросы с {1} по {2} читаются не из своих строк, и на них нельзя ответить верно",
        "questions {1} to {2} are read from the wrong lines and cannot be answered right",
    },
    CatalogueEntry{
        ShiftedBack,
        "алга таба сораулар яңадан үз урыннарында",
        "дальше вопросы снова на своих местах",
        "the questions that follow are back in their places",
    },
    CatalogueEntry{
        TabShown,
        "{1}: табуляция билгесе; укучы экранында ул «{2}» тамгасы булып күренә. Аның урынына пробел куегыз.",
        "{1}: знак табуляции; на экране ученика он выглядит как значок «{2}». Поставьте вместо него пробел.",
        "{1}: a tab, which the pupil's screen shows as the sign “{2}”. Put a space in its place.",
    },
    CatalogueEntry{
        ControlShown,
        "{1}: күренми торган идарә билгесе; укучы экранында ул «{2}» тамгасы булып күренә. Аны бетерегез.",
        "{1}: невидимый управляющий символ; на экране ученика он выглядит как значок «{2}». Удалите его.",
        "{1}: an invisible control character, which the pupil's screen shows as the sign “{2}”. Remove it.",
    },

    // ---- check: letters the code page lacks ----
    CatalogueEntry{
        ReplacedCapital,
        "{1}: программа хәрефләре арасында баш «{2}» юк; ул кечкенә «{3}» күрсәтә.",
        "{1}: среди букв программы нет заглавной «{2}»; она показывает строчную «{3}».",
        "{1}: the program's letters have no capital “{2}”; it shows the small “{3}”.",
    },
    CatalogueEntry{
        ReplacedLookAlike,
        "{1}: латин «{2}» хәрефе татар «{3}» хәрефе итеп укыла.",
        "{1}: латинская буква «{2}» читается как татарская «{3}».",
        "{1}: the Latin “{2}” is read as the Tatar “{3}”.",
    },
    CatalogueEntry{
        ReplacedPlain,
        "{1}: «{2}» гади «{3}» итеп укыла.",
        "{1}: «{2}» читается как простой знак «{3}».",
        "{1}: “{2}” is read as the plain “{3}”.",
    },
    CatalogueEntry{
        ReplacedUnknown,
        "{1}: программа хәрефләре арасында «{2}» юк; аның урынында «?» күренә.",
        "{1}: среди букв программы нет «{2}»; вместо неё будет «?».",
        "{1}: the program's letters have no “{2}”; it shows “?” instead.",
    },
    CatalogueEntry{
        ReplacedMalformed,
        "{1}: UTF-8 хәрефе булмаган байтлар ({2}); аларның урынында «?» күренә.",
        "{1}: байты, не составляющие буквы UTF-8 ({2}); вместо них будет «?».",
        "{1}: bytes that are no UTF-8 letter ({2}); the program shows “?” instead.",
    },
    CatalogueEntry{
        ReplacedSpace,
        "{1}: {2} гади пробел итеп укыла.",
        "{1}: {2} читается как обычный пробел.",
        "{1}: {2} is read as an ordinary space.",
    },
    CatalogueEntry{
        ReplacedInvisible,
        "{1}: {2} — программада андый билге юк; аның урынында «?» күренә.",
        "{1}: {2} — такого знака у программы нет; на его месте будет «?».",
        "{1}: {2}, which the program's letters lack; it shows “?” in its place.",
    },
    CatalogueEntry{NameTab, "табуляция билгесе", "знак табуляции", "a tab"},
    CatalogueEntry{NameNoBreakSpace, "өзелмәс пробел", "неразрывный пробел", "a no-break space"},
    CatalogueEntry{NameWideSpace, "киң яки тар пробел", "широкий или узкий пробел", "a wide or narrow space"},
    CatalogueEntry{NameZeroWidth, "күренми торган киңлексез билге", "невидимый символ нулевой ширины",
                   "an invisible zero-width character"},
    CatalogueEntry{NameDirectionMark, "язу юнәлешенең күренми торган билгесе", "невидимый знак направления письма",
                   "an invisible writing-direction mark"},
    CatalogueEntry{NameSoftHyphen, "йомшак күчерү билгесе", "мягкий перенос", "a soft hyphen"},
    CatalogueEntry{NameLineSeparator, "юл яки абзац аергычы", "разделитель строк или абзацев",
                   "a line or paragraph separator"},
    CatalogueEntry{NameControl, "күренми торган идарә билгесе", "невидимый управляющий символ",
                   "an invisible control character"},

    // ---- check: what changes without hindering pupils, once for each kind ----
    CatalogueEntry{
        NoticesHeading,
        "Белеп торыгыз (болар укучыларга комачауламый):",
        "К сведению (ученикам это не мешает):",
        "To note (these do not hinder pupils):",
    },
    CatalogueEntry{
        NoticePlain,
        "{1}: {2} гади «{3}» итеп укыла ({4} тапкыр: {5}).",
        "{1}: программа читает {2} как простой знак «{3}» ({4} {4|раз|раза|раз}: {5}).",
        "{1}: the program reads {2} as the plain “{3}” ({4} {4|time|times}: {5}).",
    },
    CatalogueEntry{
        NoticeSpace,
        "{1}: {2} гади пробел итеп укыла ({3} тапкыр: {4}).",
        "{1}: {2} читается как обычный пробел ({3} {3|раз|раза|раз}: {4}).",
        "{1}: {2} is read as an ordinary space ({3} {3|time|times}: {4}).",
    },
    CatalogueEntry{
        NoticeCapitals,
        "{1}: программа хәрефләре арасында баш {2} юк; ул кечкенә хәрефләрне күрсәтә ({3} тапкыр: {4}).",
        "{1}: среди букв программы нет заглавных {2}; она показывает строчные ({3} {3|раз|раза|раз}: {4}).",
        "{1}: the program's letters have no capital {2}; it shows the small letters ({3} {3|time|times}: {4}).",
    },
    CatalogueEntry{
        NoticeLookAlike,
        "{1}: латин {2} хәрефләре татар хәрефләре итеп укыла ({3} тапкыр: {4}).",
        "{1}: программа читает латинские {2} как татарские буквы ({3} {3|раз|раза|раз}: {4}).",
        "{1}: the program reads the Latin {2} as the Tatar letters ({3} {3|time|times}: {4}).",
    },
    CatalogueEntry{NoticeAtLine, "{1}{1|нче|нчы} юл", "строка {1}", "line {1}"},
    CatalogueEntry{NoticeAtLines, "{1}{1|нче|нчы} юллар", "строки {1}", "lines {1}"},
    CatalogueEntry{NoticeAtLinesMore, "{1}{1|нче|нчы} һәм башка юллар", "строки {1} и другие", "lines {1} and others"},

    // ---- check: the verdict ----
    CatalogueEntry{NothingToFix, "Төзәтәсе урыннар табылмады.", "Исправлять нечего.", "Nothing to fix."},
    CatalogueEntry{
        VerdictRuns,
        "{1}: программа бу файл белән эшли: һәр тест аның {3} сорауыннан {2} сорау бирә.",
        "{1}: программа работает с этим файлом: каждый тест задаёт {2} из его {3} "
        "{3|вопроса|вопросов|вопросов}.",
        "{1}: the program runs this bank: each test asks {2} of its {3} {3|question|questions}.",
    },
    CatalogueEntry{
        VerdictRunsWithProblems,
        "{1}: программа бу файл белән эшли (һәр тест аның {3} сорауыннан {2} сорау бирә), ләкин укучылар "
        "өстә күрсәтелгән кимчелекләргә юлыгачак. Аларны төзәтегез һәм файлны тагын бер тапкыр тикшерегез.",
        "{1}: программа работает с этим файлом (каждый тест задаёт {2} из его {3} "
        "{3|вопроса|вопросов|вопросов}), но ученики столкнутся с названными выше проблемами. Исправьте их и "
        "проверьте файл ещё раз.",
        "{1}: the program runs this bank (each test asks {2} of its {3} {3|question|questions}), but pupils "
        "will meet the problems named above. Correct them and check the bank again.",
    },
    CatalogueEntry{
        VerdictDataerror,
        "{1}: программа бу файлны кабул итми: эшли башлаганда ул чыңлый, «Oшибка в данных программы» "
        "(программа мәгълүматларында хата) дип яза һәм эшен туктата.",
        "{1}: программа не принимает этот файл: при запуске она подаёт звуковой сигнал, пишет «Oшибка в данных программы» "
        "и завершается.",
        "{1}: the program refuses this bank: at start-up it beeps, shows “Oшибка в данных программы” (an "
        "error in the program's data) and ends.",
    },
    CatalogueEntry{
        VerdictStops,
        "{1}: программа бу файлны кабул итми: эшли башлаганда ул «{2}» дигән хәбәр белән туктый.",
        "{1}: программа не принимает этот файл: при запуске она останавливается с сообщением «{2}».",
        "{1}: the program refuses this bank: at start-up it stops with the message “{2}”.",
    },

    // ---- convert ----
    CatalogueEntry{
        ConvertedToUtf8,
        "{1} (программаның DOS кодировкасы) → {2} (UTF-8, BOM тамгасы белән): {3} юл язылды.",
        "{1} (DOS-кодировка программы) → {2} (UTF-8 с меткой BOM): {3} {3|строка записана|строки "
        "записаны|строк записано}.",
        "{1} (the program's DOS code page) → {2} (UTF-8 with a byte-order mark): {3} {3|line|lines} written.",
    },
    CatalogueEntry{
        ConvertedLogToUtf8,
        "{1} (нәтиҗәләр файлы, аның язмалары төрле кодировкада; һәр язма үз кодировкасыннан күчерелде) → {2} "
        "(UTF-8, BOM тамгасы белән): {3} юл язылды.",
        "{1} (журнал результатов с записями в разных кодировках; каждая переведена из своей) → {2} (UTF-8 с "
        "меткой BOM): {3} {3|строка записана|строки записаны|строк записано}.",
        "{1} (a results log with records in different encodings, each converted from its own) → {2} (UTF-8 "
        "with a byte-order mark): {3} {3|line|lines} written.",
    },
    CatalogueEntry{
        ConvertedToCodepage,
        "{1} (UTF-8) → {2} (программаның DOS кодировкасы): {3} юл язылды.",
        "{1} (UTF-8) → {2} (DOS-кодировка программы): {3} {3|строка записана|строки записаны|строк "
        "записано}.",
        "{1} (UTF-8) → {2} (the program's DOS code page): {3} {3|line|lines} written.",
    },
    CatalogueEntry{
        ConvertedReplaced,
        "{1} символның программа кодировкасында коды юк; алар программа укыганча язылды (өстә күрсәтелде).",
        "{1} {1|символа|символов|символов} нет в кодировке программы; они записаны так, как их читает "
        "программа (названы выше).",
        "{1} {1|character has|characters have} no code in the program's code page and {1|is|are} written as "
        "the program reads {1|it|them} (named above).",
    },
    CatalogueEntry{
        ConvertAsciiOnly,
        "{1} файлында латин хәрефләре, цифрлар һәм билгеләр генә, алар ике кодировкада да бер үк; күчермә "
        "UTF-8 дип билгеләнде.",
        "В файле {1} только латинские буквы, цифры и знаки, одинаковые в обеих кодировках; копия помечена "
        "как UTF-8.",
        "{1} holds only Latin letters, digits and signs, the same in both encodings; the copy is marked as "
        "UTF-8.",
    },
    CatalogueEntry{
        ConvertSameFile,
        "«{1}» — күчерәсе файлның үзе, аңа язылмый. Яңа файл өчен башка исем языгыз, мәсәлән: test4-utf8.txt",
        "«{1}» — это сам исходный файл, в него ничего не пишется. Укажите для нового файла другое имя, "
        "например: test4-utf8.txt",
        "“{1}” is the file to convert itself, which is never written to. Give another name for the new file, "
        "for example test4-utf8.txt",
    },
    CatalogueEntry{
        ConvertOutputIsFolder,
        "«{1}» — папка. Яңа файл өчен файл исемен языгыз, мәсәлән: {2}",
        "«{1}» — это папка. Укажите для нового файла имя, например: {2}",
        "“{1}” is a folder. Give the new file's name, for example {2}",
    },
    CatalogueEntry{
        ConvertCannotWrite,
        "«{1}» файлын язып булмады: {2}. Папка барлыгын һәм анда язарга ярый икәнен тикшерегез.",
        "Не удалось записать «{1}»: {2}. Проверьте, что папка существует и в неё можно писать.",
        "“{1}” could not be written: {2}. Check that the folder exists and that you may write in it.",
    },
    CatalogueEntry{
        ConvertForeign,
        "«{1}» программа кодировкасында түгел, ә {2} кодировкасында сакланганга охшаган: күчергәндә хәрефләр "
        "бозылыр иде. Аны {2} кодировкасын белгән текст редакторында ачыгыз һәм UTF-8 итеп саклагыз. "
        "Бернәрсә дә язылмады.",
        "Похоже, «{1}» сохранён не в кодировке программы, а в {2}: при переводе буквы испортились бы. "
        "Откройте его в текстовом редакторе, знающем {2}, и сохраните в UTF-8. Ничего не записано.",
        "“{1}” looks like {2}, not the program's code page: converting it would garble its letters. Open it "
        "in a text editor that knows {2} and save it as UTF-8. Nothing was written.",
    },
    CatalogueEntry{
        ConvertMostlyUtf8,
        "«{1}» — UTF-8, ләкин кайбер байтлары UTF-8 түгел, беренчеләре {2}{2|нче|нчы} юлда: теләсә кайсы "
        "якка күчергәндә хәрефләр бозылыр иде. Башта {2}{2|нче|нчы} юлны төзәтегез. Бернәрсә дә язылмады.",
        "«{1}» — UTF-8, но часть байтов — не UTF-8, первые в строке {2}: при переводе в любую сторону буквы "
        "испортились бы. Сначала исправьте строку {2}. Ничего не записано.",
        "“{1}” is UTF-8 except for some bytes, the first on line {2}: converting it either way would garble "
        "letters. Correct line {2} first. Nothing was written.",
    },
    CatalogueEntry{
        ConvertNotText,
        "«{1}» текст файлы түгел (ул документка, рәсемгә яки программага охшаган). Бернәрсә дә язылмады.",
        "«{1}» — не текстовый файл (он похож на документ, картинку или программу). Ничего не записано.",
        "“{1}” is not a text file (it looks like a document, a picture or a program). Nothing was written.",
    },

    // ---- the chart picture ----
    CatalogueEntry{ChartNoResults, "Әлегә нәтиҗәләр юк.", "Результатов пока нет.", "No results yet."},
    CatalogueEntry{
        ChartFirstTests,
        "Рәсемдә беренче {1} тестның диаграммалары гына; барлык {2} тестныкы — таблицалар китабында (-o "
        "results.xlsx).",
        "На картинке диаграммы только первых {1} тестов; диаграммы всех {2} — в книге таблиц (-o "
        "results.xlsx).",
        "The picture holds the charts of the first {1} tests only; the workbook (-o results.xlsx) holds those "
        "of all {2}.",
    },
    // ---- serve ----
    CatalogueEntry{
        ServeSummaryLine,
        "укучылар тестны браузерда тапшыра, нәтиҗәләр rezf.txt файлына җыела",
        "ученики проходят тест в браузере, результаты собираются в rezf.txt",
        "pupils take the test in a browser; their results are gathered into rezf.txt",
    },
    CatalogueEntry{
        ServeHelp,
        "Кулланылышы: belemchek-teacher serve [ПАПКА] [--port N] [--bind АДРЕС] [--web ПАПКА]\n"
        "\n"
        "Сыйныфны шушы компьютерда хезмәтләндерә: укучылар үз җайланмаларындагы браузерда күрсәтелгән\n"
        "адресны ача, тестны шунда тапшыра, һәм һәр тапшырылган тест ПАПКАдагы (ул күрсәтелмәсә, шушы\n"
        "папкадагы) rezf.txt файлына өстәлә — уртак папкадагы компьютерлар үз нәтиҗәләрен кая язса, шунда ук.\n"
        "ПАПКАда test4.TXT һәм font9.tmf файллары булырга тиеш: бит аларны ала. ПАПКАның башка бер файлын\n"
        "да алып булмый.\n"
        "Һәр нәтиҗә тикшерелә (программа яза торган юллар, шушы сораулар файлының тесты) һәм бер тапкыр,\n"
        "тулысынча языла: бит нәтиҗәне кабат җибәрсә дә, ул бер генә тапкыр языла. Кабул ителгән\n"
        "нәтиҗәләр турында белешмә rezf.txt янындагы rezf.ids файлында саклана.\n"
        "\n"
        "  --port N        порт (күрсәтелмәсә, 8080; 0 — теләсә кайсы буш порт)\n"
        "  --bind АДРЕС    компьютерның шушы адресында гына тыңларга (--bind 127.0.0.1 — бу компьютер\n"
        "                  гына); күрсәтелмәсә, компьютерның барлык челтәрләрендә\n"
        "  --web ПАПКА     укучылар бите папкасы (программаның браузер өчен җыелмасы); күрсәтелмәсә,\n"
        "                  belemchek-teacher янындагы web папкасы, яисә ../share/belemchek/web\n"
        "\n"
        "Серверны Ctrl+C туктата; язылып яткан нәтиҗәләр башта язылып бетә.\n"
        "\n"
        "Чыгу кодлары:\n"
        "  0  сервер эшләде һәм Ctrl+C белән туктатылды\n"
        "  2  сервер эшли башламады: команда юлы дөрес түгел, сораулар яки шрифт файлы юк, программа\n"
        "     кабул итмәгән сораулар файлы, бит юк, порт башка программада, яисә шул ук папкада башка сервер\n",
        "Использование: belemchek-teacher serve [ПАПКА] [--port N] [--bind АДРЕС] [--web ПАПКА]\n"
        "\n"
        "Обслуживает класс на этом компьютере: ученики открывают показанный адрес в браузере на своих\n"
        "устройствах и проходят там тест, а каждый пройденный тест добавляется в rezf.txt в ПАПКЕ (если она\n"
        "не указана — в текущей папке), туда же, куда свои результаты пишут компьютеры в общей папке.\n"
        "В ПАПКЕ должны быть test4.TXT и font9.tmf: страница их загружает. Никакой другой файл ПАПКИ\n"
        "получить нельзя.\n"
        "Каждый результат проверяется (строки, которые пишет программа, тест этого файла вопросов) и\n"
        "записывается целиком и один раз: если страница отправит результат повторно, он всё равно будет\n"
        "записан один раз. Сведения о принятых результатах хранятся в файле rezf.ids рядом с rezf.txt.\n"
        "\n"
        "  --port N        порт (по умолчанию 8080; 0 — любой свободный порт)\n"
        "  --bind АДРЕС    принимать соединения только по этому адресу компьютера (--bind 127.0.0.1 —\n"
        "                  только этот компьютер); без него — из всех сетей компьютера\n"
        "  --web ПАПКА     папка страницы учеников (сборки программы для браузера); без него — папка web\n"
        "                  рядом с belemchek-teacher или ../share/belemchek/web\n"
        "\n"
        "Ctrl+C останавливает сервер; результаты, которые записываются в этот момент, сначала дописываются.\n"
        "\n"
        "Коды выхода:\n"
        "  0  сервер работал и был остановлен по Ctrl+C\n"
        "  2  сервер не запущен: неверная командная строка, нет файла вопросов или шрифта, программа не\n"
        "     принимает файл вопросов, нет страницы, порт занят или в этой папке уже работает другой сервер\n",
        "Usage: belemchek-teacher serve [FOLDER] [--port N] [--bind ADDRESS] [--web FOLDER]\n"
        "\n"
        "Serves a class from this computer: pupils open the address it shows in a browser on their own\n"
        "devices and take the test there, and each finished test is added to rezf.txt in FOLDER (the\n"
        "current folder when none is given), where computers in a shared folder add theirs. FOLDER holds\n"
        "test4.TXT and font9.tmf, which the page fetches; no other file of FOLDER can be fetched.\n"
        "Every result is checked (the lines the program writes, the test of this question bank) and written\n"
        "whole, once: a result that a page sends again is still written only once. A note of each result\n"
        "received is kept in rezf.ids beside rezf.txt.\n"
        "\n"
        "  --port N        the port (8080 when none is given; 0: any free port)\n"
        "  --bind ADDRESS  listen on this address of the computer only (--bind 127.0.0.1: this computer\n"
        "                  only); without it, on every network of the computer\n"
        "  --web FOLDER    the folder of the pupils' page (the program's browser build); without it, the\n"
        "                  folder web beside belemchek-teacher, or ../share/belemchek/web\n"
        "\n"
        "Ctrl+C ends the server; results being written when it is pressed are finished first.\n"
        "\n"
        "Exit status:\n"
        "  0  the server ran and was ended with Ctrl+C\n"
        "  2  the server did not start: a wrong command line, no question bank or font, a bank the program\n"
        "     refuses, no page, the port taken, or another server already on the same folder\n",
    },
    CatalogueEntry{
        ServeNeedsValue,
        "belemchek-teacher serve: «{1}» артыннан кыйммәт кирәк (мәсәлән, {1} {2}).",
        "belemchek-teacher serve: после «{1}» нужно значение (например, {1} {2}).",
        "belemchek-teacher serve: “{1}” needs a value after it (for example {1} {2}).",
    },
    CatalogueEntry{
        ServeBadPort,
        "belemchek-teacher serve: порт — 0дән 65535кә кадәр сан (0 — теләсә кайсы буш порт), ә «{1}» түгел.",
        "belemchek-teacher serve: порт — число от 0 до 65535 (0 — любой свободный порт), а не «{1}».",
        "belemchek-teacher serve: a port is a number from 0 to 65535 (0: any free port), not “{1}”.",
    },
    CatalogueEntry{
        ServeExtraFolder,
        "belemchek-teacher serve: бер генә папка күрсәтергә була, ә «{1}» артыннан тагын «{2}» бар.",
        "belemchek-teacher serve: можно указать только одну папку, а после «{1}» стоит ещё «{2}».",
        "belemchek-teacher serve: one folder only, but “{2}” follows “{1}”.",
    },
    CatalogueEntry{
        ServeNoFolder,
        "«{1}» — папка түгел, яисә ул юк.",
        "«{1}» — не папка, или её нет.",
        "“{1}” is not a folder, or there is none.",
    },
    CatalogueEntry{
        ServeNoBank,
        "«{1}» папкасында test4.TXT сораулар файлы юк. Сервер укучыларга шушы папканың сораулар файлын бирә.",
        "В папке «{1}» нет файла вопросов test4.TXT. Сервер раздаёт ученикам файл вопросов этой папки.",
        "There is no question bank test4.TXT in “{1}”. The server hands out the bank of the folder it serves.",
    },
    CatalogueEntry{
        ServeBankRefused,
        "Программа «{1}» сораулар файлы белән эшләми: укучылар аның тестын тапшыра алмас иде. Сәбәбен бу "
        "команда күрсәтә: belemchek-teacher check {1}",
        "Программа не работает с файлом вопросов «{1}»: ученики не смогли бы пройти его тест. Причину "
        "покажет команда: belemchek-teacher check {1}",
        "The program does not run the question bank “{1}”: pupils could not take its test. For the reason: "
        "belemchek-teacher check {1}",
    },
    CatalogueEntry{
        ServeBankUnreadable,
        "«{1}» сораулар файлын укып булмый: {2}",
        "Файл вопросов «{1}» нельзя прочитать: {2}",
        "The question bank “{1}” cannot be read: {2}",
    },
    CatalogueEntry{
        ServeNoFont,
        "«{1}» папкасында font9.tmf шрифт файлы юк (яисә ул 4080 байттан кыскарак): укучылар бите хәрефләрне "
        "шуның белән сурәтли. Аны программа папкасыннан күчерегез.",
        "В папке «{1}» нет файла шрифта font9.tmf (или он короче 4080 байт): им страница учеников рисует "
        "буквы. Скопируйте его из папки программы.",
        "There is no font file font9.tmf in “{1}” (or it is shorter than 4080 bytes): the pupils' page draws "
        "its letters with it. Copy it from the program's folder.",
    },
    CatalogueEntry{
        ServeNoPage,
        "Укучылар бите (программаның браузер өчен җыелмасындагы index.html) бу папкаларның берсендә дә юк: "
        "{1}. Аның папкасын --web ПАПКА итеп күрсәтегез.",
        "Страницы учеников (index.html сборки программы для браузера) нет ни в одной из этих папок: {1}. "
        "Укажите её папку: --web ПАПКА.",
        "The pupils' page (index.html of the program's browser build) is in none of these folders: {1}. Give "
        "its folder with --web FOLDER.",
    },
    CatalogueEntry{
        ServeJournalHeld,
        "«{1}» папкасына нәтиҗәләрне башка belemchek-teacher serve кабул итә инде. Башта аны туктатыгыз "
        "(аның тәрәзәсендә Ctrl+C), яисә башка папканы күрсәтегез.",
        "В папку «{1}» уже принимает результаты другой belemchek-teacher serve. Сначала остановите его "
        "(Ctrl+C в его окне) или укажите другую папку.",
        "Another belemchek-teacher serve is already receiving results into “{1}”. End it first (Ctrl+C in its "
        "window), or serve another folder.",
    },
    CatalogueEntry{
        ServeJournalFailed,
        "«{1}» файлына язып булмый ({2}): аннан башка кабат җибәрелгән нәтиҗә ике тапкыр язылыр иде. Сервер "
        "эшли башламады.",
        "В файл «{1}» нельзя записать ({2}): без него результат, отправленный повторно, был бы записан "
        "дважды. Сервер не запущен.",
        "“{1}” cannot be written ({2}): without it, a result sent again would be written twice. The server "
        "was not started.",
    },
    CatalogueEntry{
        ServeSettled,
        "Сервер узган юлы туктаганда язылып яткан {1} нәтиҗә нәтиҗәләр файлында бар инде; алар яңадан "
        "язылмаячак.",
        "{1} {1|результат|результата|результатов}, которые записывались, когда сервер остановился в прошлый "
        "раз, уже есть в журнале; повторно они записаны не будут.",
        "{1} {1|result|results} being written when the server last stopped {1|is|are} in the log already; "
        "{1|it|they} will not be written again.",
    },
    CatalogueEntry{
        ServeCannotListen,
        "{1} адресында {2} портны тыңлап булмый: бу портны башка программа кулланадыр, яисә бу адрес бу "
        "компьютерныкы түгел. Башка портны --port N, башка адресны --bind АДРЕС итеп күрсәтегез.",
        "Нельзя принимать соединения по адресу {1}, порт {2}: порт, возможно, занят другой программой, или "
        "это не адрес этого компьютера. Укажите другой порт (--port N) или адрес (--bind АДРЕС).",
        "Cannot listen at {1}, port {2}: another program may be using the port, or the address is not one of "
        "this computer's. Choose another port with --port N, or another address with --bind ADDRESS.",
    },
    CatalogueEntry{
        ServeReceiving,
        "Нәтиҗәләр «{1}» файлына языла. Тест: «{2}». Укучылар браузерда бу адресларның берсен ачсын:",
        "Результаты записываются в «{1}». Тест: «{2}». Ученики открывают в браузере один из этих адресов:",
        "Results are written into “{1}”. Test: “{2}”. Pupils open one of these addresses in a browser:",
    },
    CatalogueEntry{ServeOpenAddress, "  {1}", "  {1}", "  {1}"},
    CatalogueEntry{
        ServeEveryNetwork,
        "Игътибар: серверга бу компьютерның барлык челтәрләреннән керергә була. Бер челтәр генә калсын өчен, "
        "аның адресын --bind АДРЕС итеп күрсәтегез (--bind 127.0.0.1 — бу компьютер гына, сынап карау өчен).",
        "Внимание: сервер доступен из всех сетей этого компьютера. Чтобы оставить одну, укажите её адрес: "
        "--bind АДРЕС (--bind 127.0.0.1 — только этот компьютер, для пробы).",
        "Warning: every network of this computer can reach the server. To keep it to one, give that "
        "network's address with --bind ADDRESS (--bind 127.0.0.1: this computer only, for trying it).",
    },
    CatalogueEntry{
        ServeNoNetwork,
        "Бу компьютер хәзер бер челтәргә дә тоташмаган: адресны бу компьютердагы браузер гына ача ала.",
        "Этот компьютер сейчас не подключён ни к одной сети: адрес откроет только браузер на этом компьютере.",
        "This computer is on no network now: only a browser on this computer can open the address.",
    },
    CatalogueEntry{
        ServeOnlyHere,
        "{1} адресын бу компьютердагы браузер гына ача ала.",
        "Адрес {1} откроет только браузер на этом компьютере.",
        "Only a browser on this computer can open {1}.",
    },
    CatalogueEntry{
        ServeHowToEnd,
        "Һәр нәтиҗә килү белән монда күрсәтелә. Серверны Ctrl+C туктата.",
        "Каждый результат показывается здесь, как только приходит. Ctrl+C останавливает сервер.",
        "Each result is shown here as it arrives. Ctrl+C ends the server.",
    },
    CatalogueEntry{
        ServeRecordWritten,
        "{1}. {2}, {3} класс: билге {4}",
        "{1}. {2}, {3} класс: оценка {4}",
        "{1}. {2}, class {3}: mark {4}",
    },
    CatalogueEntry{
        ServeRecordOfAnotherTest,
        "{1} нәтиҗәсе кабул ителмәде: ул «{2}» тесты өчен, ә бу сервер башка тест бирә. Нәтиҗә укучының "
        "җайланмасында саклана.",
        "Результат ученика {1} не принят: он относится к тесту «{2}», а этот сервер проводит другой тест. "
        "Результат хранится на устройстве ученика.",
        "The result of {1} was not taken: it is of the test “{2}”, and this server gives another. It stays on "
        "the pupil's device.",
    },
    CatalogueEntry{
        ServeLogBusy,
        "«{2}» файлын башка программа тота: {1} нәтиҗәсе әлегә язылмады, бит аны кабат җибәрәчәк.",
        "Файл «{2}» занят другой программой: результат ученика {1} пока не записан, страница отправит его "
        "снова.",
        "Another program holds “{2}”: the result of {1} is not written yet; the page will send it again.",
    },
    CatalogueEntry{
        ServeLogFailed,
        "«{2}» файлына язып булмый ({3}): {1} нәтиҗәсе язылмады, бит аны кабат җибәрәчәк.",
        "В файл «{2}» нельзя записать ({3}): результат ученика {1} не записан, страница отправит его снова.",
        "“{2}” cannot be written ({3}): the result of {1} is not written; the page will send it again.",
    },
    CatalogueEntry{
        ServeEnded,
        "Сервер туктады. {1} нәтиҗә кабул ителде.",
        "Сервер остановлен. {1|Принят|Принято|Принято} {1} {1|результат|результата|результатов}.",
        "Server ended. {1} {1|result|results} received.",
    },
};

// Proves that the table can be indexed by message id. It compares each entry's id with its own
// index, then the number of entries with the number of messages; both tests are needed, as neither
// finds every mistake alone. It relies on the MessageId values counting up from 0 without gaps.
// Being constexpr, it can run while the program is compiled, so a misplaced text never reaches a
// teacher.
constexpr bool inIdOrder() {
    // The bound is the table's own size, not kMessageCount: with an entry too few, the loop still
    // ends inside the array and leaves the shortage to the count test after it.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // The first entry out of place ends the check. If the entries with ids 4 and 5 were
        // swapped, index 4 would hold id 5 and the result would be false. A message entered twice
        // fails here too: a second entry with id 4 at index 5 gives 4 != 5. So does one left out
        // of the middle, because the entry after it moves down by one index.
        if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
    }
    // Catches what the loop cannot see: messages missing at the end. Were there 10 messages and
    // only the first 9 in the table, indexes 0 to 8 would all match their ids, yet 9 != 10 makes
    // the result false. Without this test, looking up the last message by its id would read past
    // the end of the array.
    return kCatalogue.size() == kMessageCount;
}
// Stops the build when a message is added to or moved in MessageId without the same change to the
// table. The compiler's error gives this text but not the entry at fault, so compare the latest
// change to the enumeration with the order of the entries above. The check does not look at the
// texts: an empty translation or a wrong placeholder number passes it.
static_assert(inIdOrder(), "each message once, in the order of MessageId");

}  // namespace

// Hands out a view of the table, not a copy. kCatalogue is a constant at namespace scope and lives
// as long as the program, so the span may be kept, although the array's name cannot be used
// outside this source file. The assertion above lets a caller take the entry at index
// static_cast<std::size_t>(id) without searching. The entries are const, so a caller cannot change
// a text through the span.
std::span<const CatalogueEntry> catalogue() { return kCatalogue; }

}  // namespace teacher
