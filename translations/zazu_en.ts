<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>game</name>
    <message>
        <source>思考中</source>
        <translation>Thinking</translation>
    </message>
    <message>
        <source>LEVEL3 で続けます</source>
        <translation>The game goes on at LEVEL3</translation>
    </message>
    <message>
        <source>思考エンジン</source>
        <translation>Engine</translation>
    </message>
    <message>
        <source>あなた</source>
        <translation>You</translation>
    </message>
    <message>
        <source>ｺﾝﾋﾟｭｰﾀ</source>
        <translation>The computer</translation>
    </message>
    <message>
        <source>よし！!</source>
        <translation>Got you!</translation>
    </message>
    <message>
        <source>詰め ?</source>
        <translation>Mate?</translation>
    </message>
    <message>
        <source>   ** 王手 **</source>
        <translation>   ** Check **</translation>
    </message>
    <message>
        <source>対局中にだけ使えます</source>
        <translation>Only during a game</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>指せる手がありません</source>
        <translation>There is no move to play</translation>
    </message>
    <message>
        <source>対局記録</source>
        <translation>Kept games</translation>
    </message>
    <message>
        <source>KIFﾌｧｲﾙに書けません（%1）</source>
        <translation>The game cannot be written as KIF (%1)</translation>
    </message>
    <message>
        <source>KIF書出</source>
        <translation>Export KIF</translation>
    </message>
    <message>
        <source>KIFﾌｧｲﾙを書き込めませんでした（%1）</source>
        <translation>The KIF file could not be written (%1)</translation>
    </message>
    <message>
        <source>KIFﾌｧｲﾙを書き込みました</source>
        <translation>The KIF file has been written</translation>
    </message>
    <message>
        <source>KIFﾌｧｲﾙ「%1」を読めません</source>
        <translation>The KIF file “%1” cannot be read</translation>
    </message>
    <message>
        <source>棋譜</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>KIFﾌｧｲﾙ「%1」が大きすぎます</source>
        <translation>The KIF file “%1” is too large</translation>
    </message>
    <message>
        <source>KIFﾌｧｲﾙの %1 行目が正しくありません（%2）。読み込みをやめました</source>
        <translation>Line %1 of the KIF file is wrong (%2). Nothing was read</translation>
    </message>
    <message>
        <source>局面を読み込みました</source>
        <translation>The position has been read</translation>
    </message>
    <message>
        <source>棋譜ﾓｰﾄﾞではできません</source>
        <translation>Not in record mode</translation>
    </message>
    <message>
        <source>対局途中ではできません</source>
        <translation>Not in the middle of a game</translation>
    </message>
    <message>
        <source>反転後ではできません</source>
        <translation>Not after turning the board</translation>
    </message>
    <message>
        <source>局面→最初にして下さい</source>
        <translation>Choose Position → Reset first</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ設定</source>
        <translation>Handicap</translation>
    </message>
    <message>
        <source>設定ファイル Ravarozazu.ini を保存できません（%1）。設定は終了するまでの間だけ有効です。</source>
        <translation>The settings file Ravarozazu.ini cannot be saved (%1). The settings hold only until the game is closed.</translation>
    </message>
    <message>
        <source>「.」と「..」はﾌｧｲﾙ名に使えません</source>
        <translation>“.” and “..” cannot be file names</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名に「/」は使えません</source>
        <translation>A file name cannot hold “/”</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名に制御文字は使えません</source>
        <translation>A file name cannot hold control characters</translation>
    </message>
    <message>
        <source>反転後は書き込みできません</source>
        <translation>A turned board cannot be saved</translation>
    </message>
    <message>
        <source>棋譜書込</source>
        <translation>Save record</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｷｬｯﾌﾟ設定後は書き込みできません</source>
        <translation>A game with a handicap cannot be saved</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名が入力されていません</source>
        <translation>No file name was typed</translation>
    </message>
    <message>
        <source>保存するデータがありません</source>
        <translation>There is nothing to save</translation>
    </message>
    <message>
        <source>棋譜保存</source>
        <translation>Save record</translation>
    </message>
    <message>
        <source>対局名</source>
        <translation>Game name</translation>
    </message>
    <message>
        <source>後手</source>
        <translation>White</translation>
    </message>
    <message>
        <source>先手</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>%1に制御文字（改行やﾀﾌﾞなど）は使えません</source>
        <translation>%1: control characters (line breaks, tabs and the like) cannot be used</translation>
    </message>
    <message>
        <source>%1に棋譜ﾌｧｲﾙに書けない文字があります</source>
        <translation>%1: a character that a record file cannot hold</translation>
    </message>
    <message>
        <source>棋譜を書き込めませんでした（%1）</source>
        <translation>The record could not be written (%1)</translation>
    </message>
    <message>
        <source>棋譜を書き込みました</source>
        <translation>The record has been written</translation>
    </message>
    <message>
        <source>棋譜ﾌｧｲﾙ「%1」を読めません</source>
        <translation>The record file “%1” cannot be read</translation>
    </message>
    <message>
        <source>棋譜ﾌｧｲﾙ「%1」が大きすぎます</source>
        <translation>The record file “%1” is too large</translation>
    </message>
    <message>
        <source>棋譜ﾌｧｲﾙの %1 行目が正しくありません（%2）。読み込みをやめました</source>
        <translation>Line %1 of the record file is wrong (%2). Nothing was read</translation>
    </message>
    <message>
        <source>棋譜ﾌｧｲﾙにﾃﾞｰﾀがありません</source>
        <translation>The record file holds no moves</translation>
    </message>
    <message>
        <source> 読み込みました</source>
        <translation> Loaded</translation>
    </message>
    <message>
        <source>棋譜を &apos;進 &apos;で進めて下さい</source>
        <translation>Step through the record with &apos;Forward&apos;</translation>
    </message>
    <message>
        <source>できません</source>
        <translation>Not possible</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>「対局」で始めて下さい</source>
        <translation>Start a game from the “Game” menu</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終わり</source>
        <translation>The end</translation>
    </message>
    <message>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Turn the board</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:名人</source>
        <translation>Handicap: Meijin</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:８段</source>
        <translation>Handicap: 8 dan</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:７段</source>
        <translation>Handicap: 7 dan</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:６段</source>
        <translation>Handicap: 6 dan</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:５段</source>
        <translation>Handicap: 5 dan</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:４段</source>
        <translation>Handicap: 4 dan</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:３段</source>
        <translation>Handicap: 3 dan</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:２段</source>
        <translation>Handicap: 2 dan</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:初段</source>
        <translation>Handicap: 1 dan</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:１級</source>
        <translation>Handicap: 1 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:２級</source>
        <translation>Handicap: 2 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:３級</source>
        <translation>Handicap: 3 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:４級</source>
        <translation>Handicap: 4 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:５級</source>
        <translation>Handicap: 5 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:６級</source>
        <translation>Handicap: 6 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:７級</source>
        <translation>Handicap: 7 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:８級</source>
        <translation>Handicap: 8 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:９級</source>
        <translation>Handicap: 9 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:10級</source>
        <translation>Handicap: 10 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:11級</source>
        <translation>Handicap: 11 kyu</translation>
    </message>
    <message>
        <source>ﾊﾝﾃﾞｨｷｬｯﾌﾟ:12級</source>
        <translation>Handicap: 12 kyu</translation>
    </message>
    <message>
        <source>手目</source>
        <translation>moves</translation>
    </message>
    <message>
        <source>Direct Soundインターフェースが作成できません。</source>
        <translation>The sound output cannot be opened.</translation>
    </message>
    <message>
        <source>先手の番です</source>
        <translation>Black to move</translation>
    </message>
    <message>
        <source>対局</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>後手の番です</source>
        <translation>White to move</translation>
    </message>
    <message>
        <source>OKですか？</source>
        <translation>Ready?</translation>
    </message>
    <message>
        <source>再開(COM)</source>
        <translation>Resume (computer)</translation>
    </message>
    <message>
        <source>MANの番です</source>
        <translation>Your move</translation>
    </message>
    <message>
        <source>マウスの右をクリックして下さい</source>
        <translation>Click with the right mouse button (the piece must promote)</translation>
    </message>
    <message>
        <source>成り</source>
        <translation>Promotion</translation>
    </message>
    <message>
        <source>手数が上限の %1 手に達しました。これ以上は指せません（棋譜書込、戻、進はできます）</source>
        <translation>The game has reached its limit of %1 moves. No more moves can be played (Save, Back and Forward still work)</translation>
    </message>
    <message>
        <source>%1の勝ちです</source>
        <translation>Winner: %1</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>続けますか？</source>
        <translation>Play again?</translation>
    </message>
    <message>
        <source>再ゲーム</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>英語の翻訳ファイル zazu_en.qm が見つかりません</source>
        <translation>The English translation zazu_en.qm cannot be found</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>KIFﾌｧｲﾙの %1 行目は途中で切れていました。その前の行までを読み込みます</source>
        <translation>Line %1 of the KIF file was cut off. The lines before it are read</translation>
    </message>
    <message>
        <source>棋譜ﾌｧｲﾙの %1 行目は途中で切れていました。その前の行までを読み込みます</source>
        <translation>Line %1 of the record file was cut off. The lines before it are read</translation>
    </message>
    <message>
        <source>ヒント %1</source>
        <translation>Hint %1</translation>
    </message>
    <message>
        <source>&#x3000;評価値 %1</source>
        <translation>, score %1</translation>
    </message>
    <message>
        <source>&#x3000;%1手で詰み</source>
        <translation>, mate in %1</translation>
    </message>
    <message>
        <source>&#x3000;%1手で詰まされる</source>
        <translation>, mated in %1</translation>
    </message>
    <message>
        <source>直前の対局</source>
        <translation>Last game</translation>
    </message>
    <message>
        <source>直前の対局がありません</source>
        <translation>There is no finished game to open</translation>
    </message>
    <message>
        <source>局面をコピー</source>
        <translation>Copy position</translation>
    </message>
    <message>
        <source>局面をクリップボードにコピーしました</source>
        <translation>The position has been copied to the clipboard</translation>
    </message>
    <message>
        <source>局面を貼り付け</source>
        <translation>Paste position</translation>
    </message>
    <message>
        <source>局面を貼り付けました</source>
        <translation>The position has been pasted</translation>
    </message>
    <message>
        <source>投了</source>
        <translation>Resign</translation>
    </message>
    <message>
        <source>対局中にだけ投了できます</source>
        <translation>You can resign only during a game</translation>
    </message>
    <message>
        <source>ｺﾝﾋﾟｭｰﾀの手番では投了できません</source>
        <translation>You cannot resign on the computer&apos;s turn</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>対局</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>対局(人間)</source>
        <translation>Two players</translation>
    </message>
    <message>
        <source>スタート</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>対局(COM)</source>
        <translation>Against the computer</translation>
    </message>
    <message>
        <source>先手</source>
        <translation>Move first (Black)</translation>
    </message>
    <message>
        <source>後手</source>
        <translation>Move second (White)</translation>
    </message>
    <message>
        <source>COM対局ﾚﾍﾞﾙ</source>
        <translation>Computer level</translation>
    </message>
    <message>
        <source>終わり</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>局面</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>最初</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Turn the board</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>戻</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>進</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>棋譜</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>読込</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>書込</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>KIF書出</source>
        <translation>Export KIF</translation>
    </message>
    <message>
        <source>KIF読込</source>
        <translation>Import KIF</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>背景画</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>畳</source>
        <translation>Tatami</translation>
    </message>
    <message>
        <source>竹</source>
        <translation>Bamboo</translation>
    </message>
    <message>
        <source>宇宙</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>煉瓦</source>
        <translation>Brick</translation>
    </message>
    <message>
        <source>移動指導</source>
        <translation>Move guidance</translation>
    </message>
    <message>
        <source>経過時間</source>
        <translation>Clocks</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語 (Japanese)</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>About</translation>
    </message>
    <message>
        <source>投了</source>
        <translation>Resign</translation>
    </message>
    <message>
        <source>局面をコピー</source>
        <translation>Copy position</translation>
    </message>
    <message>
        <source>局面を貼り付け</source>
        <translation>Paste position</translation>
    </message>
    <message>
        <source>直前の対局</source>
        <translation>Last game</translation>
    </message>
    <message>
        <source>思考エンジン</source>
        <translation>Engine levels</translation>
    </message>
    <message>
        <source>ENGINE1 (ﾚｰﾃｨﾝｸﾞ 500)</source>
        <translation>ENGINE1 (rating 500)</translation>
    </message>
    <message>
        <source>ENGINE2 (ﾚｰﾃｨﾝｸﾞ 710)</source>
        <translation>ENGINE2 (rating 710)</translation>
    </message>
    <message>
        <source>ENGINE3 (ﾚｰﾃｨﾝｸﾞ 760)</source>
        <translation>ENGINE3 (rating 760)</translation>
    </message>
    <message>
        <source>ENGINE4 (ﾚｰﾃｨﾝｸﾞ 820)</source>
        <translation>ENGINE4 (rating 820)</translation>
    </message>
    <message>
        <source>ENGINE5 (ﾚｰﾃｨﾝｸﾞ 1010)</source>
        <translation>ENGINE5 (rating 1010)</translation>
    </message>
    <message>
        <source>ENGINE6 (ﾚｰﾃｨﾝｸﾞ 1040)</source>
        <translation>ENGINE6 (rating 1040)</translation>
    </message>
    <message>
        <source>ENGINE7 (ﾚｰﾃｨﾝｸﾞ 1200)</source>
        <translation>ENGINE7 (rating 1200)</translation>
    </message>
    <message>
        <source>ENGINE8 (ﾚｰﾃｨﾝｸﾞ 1260)</source>
        <translation>ENGINE8 (rating 1260)</translation>
    </message>
    <message>
        <source>ENGINE9 (ﾚｰﾃｨﾝｸﾞ 1360)</source>
        <translation>ENGINE9 (rating 1360)</translation>
    </message>
    <message>
        <source>ENGINE10 (ﾚｰﾃｨﾝｸﾞ 1420)</source>
        <translation>ENGINE10 (rating 1420)</translation>
    </message>
    <message>
        <source>ENGINE11 (ﾚｰﾃｨﾝｸﾞ 1540)</source>
        <translation>ENGINE11 (rating 1540)</translation>
    </message>
    <message>
        <source>ENGINE12 (ﾚｰﾃｨﾝｸﾞ 1670)</source>
        <translation>ENGINE12 (rating 1670)</translation>
    </message>
    <message>
        <source>ENGINE13 (ﾚｰﾃｨﾝｸﾞ 1810)</source>
        <translation>ENGINE13 (rating 1810)</translation>
    </message>
    <message>
        <source>ENGINE14 (ﾚｰﾃｨﾝｸﾞ 1960)</source>
        <translation>ENGINE14 (rating 1960)</translation>
    </message>
    <message>
        <source>ENGINE15 (ﾚｰﾃｨﾝｸﾞ 2040)</source>
        <translation>ENGINE15 (rating 2040)</translation>
    </message>
    <message>
        <source>ENGINE16 (ﾚｰﾃｨﾝｸﾞ 2090)</source>
        <translation>ENGINE16 (rating 2090)</translation>
    </message>
    <message>
        <source>ENGINE17 (ﾚｰﾃｨﾝｸﾞ 2280)</source>
        <translation>ENGINE17 (rating 2280)</translation>
    </message>
    <message>
        <source>ENGINE18 (ﾚｰﾃｨﾝｸﾞ 2400)</source>
        <translation>ENGINE18 (rating 2400)</translation>
    </message>
    <message>
        <source>ENGINE19 (ﾚｰﾃｨﾝｸﾞ 2460)</source>
        <translation>ENGINE19 (rating 2460)</translation>
    </message>
    <message>
        <source>ENGINE20 (ﾚｰﾃｨﾝｸﾞ 2580)</source>
        <translation>ENGINE20 (rating 2580)</translation>
    </message>
    <message>
        <source>ENGINE21 (ﾚｰﾃｨﾝｸﾞ 2760)</source>
        <translation>ENGINE21 (rating 2760)</translation>
    </message>
</context>
<context>
    <name>reason</name>
    <message>
        <source>読めない文字</source>
        <translation>an unreadable character</translation>
    </message>
    <message>
        <source>上から %1 段目</source>
        <translation>Row %1 from the top</translation>
    </message>
    <message>
        <source>「+」の後に駒がありません</source>
        <translation>No piece after “+”</translation>
    </message>
    <message>
        <source>%1が９升ではありません</source>
        <translation>%1 does not have 9 squares</translation>
    </message>
    <message>
        <source>盤が８段より多くあります</source>
        <translation>The board has more than 8 rows</translation>
    </message>
    <message>
        <source>%1が９升より多くあります</source>
        <translation>%1 has more than 9 squares</translation>
    </message>
    <message>
        <source>「+」が続いています</source>
        <translation>“+” twice in a row</translation>
    </message>
    <message>
        <source>%1はこの盤の駒ではありません</source>
        <translation>%1 is no piece of this board</translation>
    </message>
    <message>
        <source>「+%1」は成れない駒です</source>
        <translation>“+%1”: that piece cannot promote</translation>
    </message>
    <message>
        <source>盤が８段ではありません</source>
        <translation>The board does not have 8 rows</translation>
    </message>
    <message>
        <source>持駒に玉があります</source>
        <translation>A king in hand</translation>
    </message>
    <message>
        <source>持駒の%1は持駒になりません</source>
        <translation>%1 cannot be a piece in hand</translation>
    </message>
    <message>
        <source>持駒が多すぎます</source>
        <translation>Too many pieces in hand</translation>
    </message>
    <message>
        <source>持駒の終わりの「]」がありません</source>
        <translation>The “]” closing the pieces in hand is missing</translation>
    </message>
    <message>
        <source>手番（w か b）がありません</source>
        <translation>The side to move (w or b) is missing</translation>
    </message>
    <message>
        <source>手番の後が読めません</source>
        <translation>What follows the side to move cannot be read</translation>
    </message>
    <message>
        <source>下側</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>上側</source>
        <translation>top</translation>
    </message>
    <message>
        <source>%1の玉がありません</source>
        <translation>The %1 side has no king</translation>
    </message>
    <message>
        <source>%1の玉が二枚以上あります</source>
        <translation>The %1 side has more than one king</translation>
    </message>
    <message>
        <source>歩</source>
        <translation>pawn</translation>
    </message>
    <message>
        <source>香</source>
        <translation>lance</translation>
    </message>
    <message>
        <source>桂</source>
        <translation>knight</translation>
    </message>
    <message>
        <source>銀</source>
        <translation>silver</translation>
    </message>
    <message>
        <source>金</source>
        <translation>gold</translation>
    </message>
    <message>
        <source>%1が%2枚より多くあります</source>
        <translation>There are more than %2 of the %1s</translation>
    </message>
    <message>
        <source>%1の %2 の%3は動けない駒です</source>
        <translation>The %1 side&apos;s %3 on %2 could never move</translation>
    </message>
    <message>
        <source>%1の歩が %2 筋で二歩になっています</source>
        <translation>The %1 side has two unpromoted pawns on file %2</translation>
    </message>
    <message>
        <source>局面の文字列が長すぎます</source>
        <translation>The position string is too long</translation>
    </message>
    <message>
        <source>局面の文字列がありません</source>
        <translation>There is no position string</translation>
    </message>
    <message>
        <source>局面の文字列が読めません（%1）</source>
        <translation>The position string cannot be read (%1)</translation>
    </message>
    <message>
        <source>ルールにない局面です（%1）</source>
        <translation>The rules allow no such position (%1)</translation>
    </message>
    <message>
        <source>思考エンジンがありません: %1 を入れて下さい</source>
        <translation>The engine is missing: please install %1</translation>
    </message>
    <message>
        <source>ルールのファイル zazu-variant.ini がありません</source>
        <translation>The rules file zazu-variant.ini is missing</translation>
    </message>
    <message>
        <source>思考エンジンがありません (%1 を入れて下さい)</source>
        <translation>The engine is missing (please install %1)</translation>
    </message>
    <message>
        <source>ルールのファイルが見つかりません</source>
        <translation>The rules file cannot be found</translation>
    </message>
    <message>
        <source>思考エンジンを起動できません: %1</source>
        <translation>The engine cannot be started: %1</translation>
    </message>
    <message>
        <source>思考エンジンが応答しません</source>
        <translation>The engine does not answer</translation>
    </message>
    <message>
        <source>思考エンジンがルールのファイルを読めません: %1</source>
        <translation>The engine cannot read the rules file: %1</translation>
    </message>
    <message>
        <source>思考エンジンの強さの指定が違います</source>
        <translation>No such engine level</translation>
    </message>
    <message>
        <source>思考エンジンが止まりました</source>
        <translation>The engine has stopped</translation>
    </message>
    <message>
        <source>思考エンジンが時間内に答えません</source>
        <translation>The engine did not answer in time</translation>
    </message>
    <message>
        <source>思考エンジンが指し手を返しません</source>
        <translation>The engine gave no move</translation>
    </message>
    <message>
        <source>思考エンジンの指し手が読めません (%1)</source>
        <translation>The engine&apos;s move cannot be read (%1)</translation>
    </message>
    <message>
        <source>思考エンジンの指し手が反則です (%1)</source>
        <translation>The engine&apos;s move breaks the rules (%1)</translation>
    </message>
    <message>
        <source>対局の記録を書き込めませんでした（%1）</source>
        <translation>The kept game could not be written (%1)</translation>
    </message>
    <message>
        <source>%1 がフォルダではありません</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>名前が残っていません</source>
        <translation>No file name is left</translation>
    </message>
    <message>
        <source>%1に制御文字（改行やﾀﾌﾞなど）は使えません</source>
        <translation>%1: control characters (line breaks, tabs and the like) cannot be used</translation>
    </message>
    <message>
        <source>%1が長すぎます（%2 文字まで）</source>
        <translation>%1: too long (at most %2 characters)</translation>
    </message>
    <message>
        <source>棋戦</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>先手</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>後手</source>
        <translation>White</translation>
    </message>
    <message>
        <source>局面図の段が正しくありません</source>
        <translation>A row of the diagram is wrong</translation>
    </message>
    <message>
        <source>局面図の段が多すぎます（この盤は８段です）</source>
        <translation>The diagram has too many rows (this board has 8)</translation>
    </message>
    <message>
        <source>局面図の段の名前が正しくありません</source>
        <translation>A row of the diagram has a wrong name</translation>
    </message>
    <message>
        <source>この盤にない駒が持駒にあります</source>
        <translation>A piece in hand that this board does not have</translation>
    </message>
    <message>
        <source>持駒が正しくありません</source>
        <translation>The pieces in hand are wrong</translation>
    </message>
    <message>
        <source>持駒の数が正しくありません</source>
        <translation>A number of pieces in hand is wrong</translation>
    </message>
    <message>
        <source>局面図が８段ではありません</source>
        <translation>The diagram does not have 8 rows</translation>
    </message>
    <message>
        <source>局面図の升が正しくありません</source>
        <translation>A square of the diagram is wrong</translation>
    </message>
    <message>
        <source>この盤にない駒が局面図にあります</source>
        <translation>The diagram has a piece that this board does not have</translation>
    </message>
    <message>
        <source>局面図の玉が一枚ずつではありません</source>
        <translation>The diagram does not have one king a side</translation>
    </message>
    <message>
        <source>局面図の駒の数がこの盤の駒より多くなっています</source>
        <translation>The diagram has more pieces than this board</translation>
    </message>
    <message>
        <source>局面図の%1の歩が二歩になっています（%2筋）</source>
        <translation>The diagram has two unpromoted %1 pawns (file %2)</translation>
    </message>
    <message>
        <source>局面図の%1の%2%3%4は動けない駒です（成っていない駒は置けません）</source>
        <translation>The diagram&apos;s %1 %4 on %2%3 could never move (it must be promoted there)</translation>
    </message>
    <message>
        <source>手合割「%1」はこの盤にありません（局面図が要ります）</source>
        <translation>The handicap “%1” does not exist on this board (a diagram is needed)</translation>
    </message>
    <message>
        <source>補足の行は指し手より前に書きます</source>
        <translation>Note lines go before the moves</translation>
    </message>
    <message>
        <source>補足の行（打）が正しくありません</source>
        <translation>A note line (drop) is wrong</translation>
    </message>
    <message>
        <source>補足の行（時間）が正しくありません</source>
        <translation>A note line (time) is wrong</translation>
    </message>
    <message>
        <source>補足の行が正しくありません</source>
        <translation>A note line is wrong</translation>
    </message>
    <message>
        <source>王が取られた後に指し手があります</source>
        <translation>Moves follow the capture of a king</translation>
    </message>
    <message>
        <source>手数が %1 になっていません</source>
        <translation>The move number is not %1</translation>
    </message>
    <message>
        <source>手数が多すぎます</source>
        <translation>Too many moves</translation>
    </message>
    <message>
        <source>指し手の行として読めません</source>
        <translation>Not readable as a move line</translation>
    </message>
    <message>
        <source>「同」の前に指し手がありません</source>
        <translation>No move before “同”</translation>
    </message>
    <message>
        <source>移動先の筋が読めません</source>
        <translation>The file moved to cannot be read</translation>
    </message>
    <message>
        <source>移動先の段が読めません</source>
        <translation>The row moved to cannot be read</translation>
    </message>
    <message>
        <source>移動先の段が盤の外です（この盤は八段までです）</source>
        <translation>The row moved to is off the board (this board has 8 rows)</translation>
    </message>
    <message>
        <source>この盤にない駒の指し手です</source>
        <translation>A move of a piece this board does not have</translation>
    </message>
    <message>
        <source>駒の名前が読めません</source>
        <translation>The piece&apos;s name cannot be read</translation>
    </message>
    <message>
        <source>消費時間が読めません</source>
        <translation>The time taken cannot be read</translation>
    </message>
    <message>
        <source>打つ手に移動元があります</source>
        <translation>A drop with a square it came from</translation>
    </message>
    <message>
        <source>移動元が盤の外です</source>
        <translation>The square moved from is off the board</translation>
    </message>
    <message>
        <source>移動元に駒がありません</source>
        <translation>No piece on the square moved from</translation>
    </message>
    <message>
        <source>移動元の駒が指し手の駒と違います</source>
        <translation>The piece on the square moved from is not the piece of the move</translation>
    </message>
    <message>
        <source>移動元のない指し手です</source>
        <translation>A move without the square it came from</translation>
    </message>
    <message>
        <source>打てない駒を打っています</source>
        <translation>A drop of a piece that cannot be dropped</translation>
    </message>
    <message>
        <source>局面図が正しくありません</source>
        <translation>The diagram is wrong</translation>
    </message>
    <message>
        <source>棋譜の行として読めません</source>
        <translation>Not readable as a line of a record</translation>
    </message>
    <message>
        <source>KIFに書けない文字があります</source>
        <translation>A character that KIF cannot hold</translation>
    </message>
    <message>
        <source>%1にKIFに書けない文字があります</source>
        <translation>%1: a character that KIF cannot hold</translation>
    </message>
    <message>
        <source>UTF-8 として読めない文字があります</source>
        <translation>A character that is not UTF-8</translation>
    </message>
    <message>
        <source>移動先が盤の外です</source>
        <translation>The square moved to is off the board</translation>
    </message>
    <message>
        <source>駒の番号が正しくありません</source>
        <translation>A piece code is wrong</translation>
    </message>
    <message>
        <source>駒の先後が変わっています</source>
        <translation>The piece changes sides</translation>
    </message>
    <message>
        <source>取った駒が相手の駒ではありません</source>
        <translation>The piece taken is not the opponent&apos;s</translation>
    </message>
    <message>
        <source>駒が動いていません</source>
        <translation>The piece does not move</translation>
    </message>
    <message>
        <source>移動後の駒が移動前の駒と合いません</source>
        <translation>The piece after the move does not match the piece before it</translation>
    </message>
    <message>
        <source>駒台の段が正しくありません</source>
        <translation>The row of the stand is wrong</translation>
    </message>
    <message>
        <source>相手の駒台から打っています</source>
        <translation>A drop from the opponent&apos;s stand</translation>
    </message>
    <message>
        <source>駒を打って取っています</source>
        <translation>A drop that captures</translation>
    </message>
    <message>
        <source>移動元に移動前の駒がありません</source>
        <translation>The piece moved is not on the square it came from</translation>
    </message>
    <message>
        <source>打つ駒が持ち駒にありません</source>
        <translation>The piece dropped is not in hand</translation>
    </message>
    <message>
        <source>取った駒が移動先の駒と合いません</source>
        <translation>The piece taken is not the piece on the square moved to</translation>
    </message>
    <message>
        <source>その駒はそこへ動けません</source>
        <translation>That piece cannot move there</translation>
    </message>
    <message>
        <source>その手では成れません</source>
        <translation>That move cannot promote</translation>
    </message>
    <message>
        <source>その駒は成らずにそこへは動けません</source>
        <translation>That piece cannot move there without promoting</translation>
    </message>
    <message>
        <source>王を取る手は棋譜に書けません</source>
        <translation>A move that takes a king cannot be written in a record</translation>
    </message>
    <message>
        <source>対局名</source>
        <translation>Game name</translation>
    </message>
    <message>
        <source>対局者名</source>
        <translation>Player name</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <source>指し手一覧</source>
        <translation>Move list</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>KIF書出</source>
        <translation>Export KIF</translation>
    </message>
    <message>
        <source>KIF読込</source>
        <translation>Import KIF</translation>
    </message>
    <message>
        <source>KIFﾌｧｲﾙ (*.kif *.kifu)</source>
        <translation>KIF files (*.kif *.kifu)</translation>
    </message>
    <message>
        <source>場所:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>種類:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>書出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>読込</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名 ：</source>
        <translation>File  :</translation>
    </message>
    <message>
        <source>後    手 ：</source>
        <translation>White :</translation>
    </message>
    <message>
        <source>先    手 ：</source>
        <translation>Black :</translation>
    </message>
    <message>
        <source>対 局 名：</source>
        <translation>Game  :</translation>
    </message>
    <message>
        <source>ﾃﾞﾊﾞｲｽが準備できていません</source>
        <translation>The device is not ready</translation>
    </message>
    <message>
        <source>ｴﾗｰ</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>表示の大きさ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>画面に合わせる</source>
        <translation>Fit the screen</translation>
    </message>
</context>
</TS>
