"""The English words of the pictures: each Japanese text a picture draws, and
what the English picture draws in its place. A text the content gives (a
name, a title) comes from the content's own translation files instead.

The names follow docs/translations-glossary.md (the three paths are Pure,
Glam and Geek; the sparkle the heroine gathers stays "Velmira"). Lines are
short: each must fit the same space as the Japanese one."""

CAPTIONS = {
    # buttons
    "キャンセル": "Cancel",
    "シェア": "Share",
    "アイテム": "Items",
    "フィーバー": "Fever",
    "まってね": "Wait",
    "メニュー": "Menu",
    "見る": "Watch",
    "やめる": "No thanks",
    "もどる": "Back",
    "とじる": "Close",
    "つかう": "Use",
    "もらう": "Get",
    "つぶやく": "Post",
    "フォトシェア": "Photo Share",
    "わたし": "Me",
    "モブ": "Mobs",
    "とくべつ": "Special",
    "ストーリー": "Story",
    "せってい": "Settings",
    "タイトル": "Title",
    "◀ まえ": "◀ Prev",
    "つぎ ▶": "Next ▶",
    "あそびかた": "How to Play",
    "クレジット": "Credits",
    "ヘルプ": "Help",
    "リセット": "Reset",
    "ログ": "Log",
    "オート": "Auto",
    "スキップ": "Skip",
    "ゆっくり": "Slow",
    "ふつう": "Normal",
    "はやい": "Fast",
    "すぐ": "Instant",
    # headings, banners and panels
    "タップしてスタート": "Tap to Start",
    "フィーバー スタート！": "Fever Start!",
    "フィーバー おわり": "Fever Over",
    "これまでのおはなし": "The Story So Far",
    "おしまいにしますか？": "Stop here?",
    "あなたのお名前は？": "What's your name?",
    "みょうじ": "Family name",
    "なまえ": "First name",
    "とくべつアルバム": "Special Album",
    "まだ ひらいた\nとくべつシーンは ありません": "No special scenes\nunlocked yet",
    "ストーリーを すすめると\nここに ふえていきます": "Play the story\nto fill this album!",
    "  シェアする  ": "  Share  ",
    "つぶやくか、写真をシェアしよう": "Post it, or share a photo!",
    "動画を見てフィーバー！": "Watch a Video for Fever!",
    "動画をさいごまで見ると\n15秒間 ベルミラが2倍！": "Watch a whole video to get\ndouble Velmira for 15 seconds!",
    "もっているアイテム": "My Items",
    "もらえるアイテム": "Free Items",
    "アイテムを もっていません\nステージで ひろえるよ": "You have no items yet.\nPick them up on the stage!",
    "いま もらえるアイテムは ありません": "No free items right now",
    "ロード中…．．": "Loading",
    "#ベルミラ": "#Velmira",
    "ベルミラ": "Velmira",
    "〜わたしだけのキラキラ〜": "~ My Very Own Sparkle ~",
    # the score meter and the album cards
    "ピュア": "Pure",
    "ギャル": "Glam",
    "サブカル": "Geek",
    "いま": "Now",
    "もくひょう": "Goal",
    # settings
    "サウンド": "Sound",
    "BGM（おんがく）": "Music",
    "こうかおん": "Sound effects",
    "おしらせ（プッシュ通知）": "Notifications",
    "もじのはやさ": "Text speed",
    "オートのはやさ": "Auto speed",
    # how to play
    "モブをハントしよう": "Hunt the Mobs",
    "ステージを歩くモブをタップすると、\nあなたが走っていって攻撃します。\nハントしたモブのぶんだけ\nベルミラがたまります。":
        "Tap a mob walking on the stage\nand you run over to attack it.\nEvery mob you hunt\nadds to your Velmira.",
    "目標をめざそう": "Reach the Goal",
    "右上のメーターの左がいまのベルミラ、\n右が目標です。\n目標にとどくとステージクリア！":
        "The meter at the top right shows\nyour Velmira now on the left\nand the goal on the right.\nReach the goal to clear the stage!",
    "属性と進化": "Paths and Evolving",
    "モブにはピュア・ギャル・サブカルの\n属性があります。\nいちばん高い属性で、あなたの進化と\n物語の道が決まります。":
        "Each mob is Pure, Glam or Geek.\nYour highest path decides\nhow you evolve and\nwhere your story goes.",
    "バッドエンドに注意": "Watch Out for the Bad End",
    "ピュア・ギャル・サブカルの道では、\nその属性がいちばん高くないと\nクリアのときにバッドエンド……！\nハントするモブを選ぼう。":
        "On the Pure, Glam or Geek path,\nif that path isn't your highest\nwhen you clear, it's a bad end...!\nChoose which mobs you hunt.",
    "アイテムとフィーバー": "Items and Fever",
    "落ちてくるアイテムをタップして拾い、\nアイテムボタンから使えます。\n動画を見ると15秒のフィーバー！\nベルミラが2倍になります。":
        "Tap falling items to pick them up,\nthen use them from the Items button.\nWatch a video for a 15-second Fever:\ndouble Velmira!",
    "アルバムとシェア": "Albums and Sharing",
    "出会ったモブや見た物語は\nアルバムに記録されます。\nシェアすると、ときどき\nアイテムがもらえるよ。":
        "The mobs you meet and the stories\nyou see go into your albums.\nShare them, and sometimes\nyou get an item!",
}
