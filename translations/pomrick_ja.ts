<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: pomrick [Qt options]
How many hamsters is your body fat? Weighs your body fat in hamsters and
fills the screen with them.

Options:
  -h, --help     Print this help and exit.
  -v, --version  Print the version and exit.

Qt&apos;s standard options, such as -platform, -style and -stylesheet, are
accepted too. See pomrick(1).
</source>
        <extracomment>What --help prints; lines of at most 80 columns, a Japanese character taking two.</extracomment>
        <translation>使い方: pomrick [Qt のオプション]
あなたが体内で飼育しているはむの数を計算して、
その数だけのはむを画面いっぱいに並べます。

オプション:
  -h, --help     このヘルプを表示して終了します。
  -v, --version  バージョンを表示して終了します。

-platform、-style、-stylesheet などの Qt の標準のオプションも使えます。
詳しくは pomrick(1) を見てください。
</translation>
    </message>
    <message>
        <source>pomrick: unknown option &apos;%1&apos; (see pomrick --help)
</source>
        <translation>pomrick: &apos;%1&apos; というオプションはありません(pomrick --help を見てください)
</translation>
    </message>
    <message>
        <source>pomrick: unexpected value in &apos;%1&apos; (see pomrick --help)
</source>
        <translation>pomrick: &apos;%1&apos; のように値を付けることはできません(pomrick --help を見てください)
</translation>
    </message>
    <message>
        <source>pomrick: option &apos;%1&apos; needs a value (see pomrick --help)
</source>
        <translation>pomrick: オプション &apos;%1&apos; には値が必要です(pomrick --help を見てください)
</translation>
    </message>
    <message>
        <source>pomrick: unexpected argument &apos;%1&apos; (see pomrick --help)
</source>
        <translation>pomrick: 余分な引数 &apos;%1&apos; があります(pomrick --help を見てください)
</translation>
    </message>
</context>
</TS>
