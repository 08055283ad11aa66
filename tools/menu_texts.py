#!/usr/bin/env python3
"""Writes the main menu's rows of content/Data/translations.csv: the menus' words in every language
of the table, and the upgrade descriptions, whose figures (speed, seconds, the share of enemy speed
removed) are read from Data/player_setup.json and Data/boosters_setup.json so that a retuned level
shows its new figures. A row of the same key is replaced; new rows go at the end; every other row
is left as it is. Run after changing a text here or the tuning of those files."""
import csv
import io
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
TABLE = os.path.join(CONTENT, "Data", "translations.csv")

LANGUAGES = ["en", "ar", "fr", "de", "bi", "it", "jp", "ko", "pt-PT", "ru", "es", "se", "th", "tr", "vi", "zh_CN", "zh_TW"]

# key -> one text per language, in LANGUAGES order.
WORDS = {
    "tap_to_play": ["Tap to play", "انقر للعب", "Touchez pour jouer", "Tippen zum Spielen", "Ketuk untuk main", "Tocca per giocare",
                    "タップしてプレイ", "탭하여 시작", "Toque para jogar", "Нажмите, чтобы играть", "Toca para jugar", "Tryck för att spela",
                    "แตะเพื่อเล่น", "Oynamak için dokun", "Chạm để chơi", "点击开始", "點擊開始"],
    "select_episode": ["Choose an episode", "اختر حلقة", "Choisis un épisode", "Wähle eine Episode", "Pilih episode", "Scegli un episodio",
                       "エピソードを選ぶ", "에피소드 선택", "Escolhe um episódio", "Выберите эпизод", "Elige un episodio", "Välj ett avsnitt",
                       "เลือกตอน", "Bir bölüm seç", "Chọn một tập", "选择章节", "選擇章節"],
    "weekly_top": ["Top 5 this week", "أفضل 5 هذا الأسبوع", "Top 5 de la semaine", "Top 5 der Woche", "5 teratas minggu ini",
                   "Top 5 della settimana", "今週のトップ5", "이번 주 TOP 5", "Top 5 da semana", "Топ-5 недели", "Top 5 de la semana",
                   "Veckans topp 5", "5 อันดับแรกประจำสัปดาห์", "Haftanın ilk 5'i", "Top 5 tuần này", "本周前五名", "本週前五名"],
    "locked": ["Locked", "مقفل", "Verrouillé", "Gesperrt", "Terkunci", "Bloccato", "ロック中", "잠김", "Bloqueado", "Закрыто", "Bloqueado",
               "Låst", "ล็อกอยู่", "Kilitli", "Đã khóa", "未解锁", "未解鎖"],
    "unavailable": ["Unavailable", "غير متاح", "Indisponible", "Nicht verfügbar", "Tidak tersedia", "Non disponibile", "利用できません",
                    "이용 불가", "Indisponível", "Недоступно", "No disponible", "Inte tillgänglig", "ไม่พร้อมใช้งาน", "Kullanılamıyor",
                    "Không khả dụng", "暂不可用", "暫不可用"],
    "episode_unavailable": ["This episode is not available yet", "هذه الحلقة غير متاحة بعد", "Cet épisode n'est pas encore disponible",
                            "Diese Episode ist noch nicht verfügbar", "Episode ini belum tersedia", "Questo episodio non è ancora disponibile",
                            "このエピソードはまだ遊べません", "이 에피소드는 아직 이용할 수 없어요", "Este episódio ainda não está disponível",
                            "Этот эпизод пока недоступен", "Este episodio aún no está disponible", "Det här avsnittet finns inte än",
                            "ตอนนี้ยังไม่เปิดให้เล่น", "Bu bölüm henüz hazır değil", "Tập này chưa có", "本章节暂未开放", "本章節暫未開放"],
    "resume_question": ["Carry on where you left off?", "هل تتابع من حيث توقفت؟", "Reprendre là où tu t'es arrêté ?",
                        "Weitermachen, wo du aufgehört hast?", "Lanjutkan dari terakhir kali?", "Riprendere da dove eri rimasto?",
                        "前回の続きから遊びますか？", "이어서 플레이할까요?", "Continuar onde paraste?", "Продолжить с того же места?",
                        "¿Seguir donde lo dejaste?", "Fortsätta där du slutade?", "เล่นต่อจากที่ค้างไว้ไหม", "Kaldığın yerden devam et?",
                        "Chơi tiếp từ chỗ đã dừng?", "从上次离开的地方继续吗？", "從上次離開的地方繼續嗎？"],
    "dont_resume": ["New game", "لعبة جديدة", "Nouvelle partie", "Neues Spiel", "Permainan baru", "Nuova partita", "最初から", "새 게임",
                    "Novo jogo", "Новая игра", "Nueva partida", "Nytt spel", "เกมใหม่", "Yeni oyun", "Trò chơi mới", "新游戏", "新遊戲"],
    "leaderboards": ["Rankings", "التصنيف", "Classements", "Bestenlisten", "Peringkat", "Classifiche", "ランキング", "순위", "Classificações",
                     "Рейтинги", "Clasificación", "Topplistor", "อันดับ", "Sıralama", "Bảng xếp hạng", "排行榜", "排行榜"],
    "sign_in": ["Sign in", "تسجيل الدخول", "Se connecter", "Anmelden", "Masuk", "Accedi", "サインイン", "로그인", "Iniciar sessão", "Войти",
                "Iniciar sesión", "Logga in", "ลงชื่อเข้าใช้", "Oturum aç", "Đăng nhập", "登录", "登入"],
    "sign_out": ["Sign out", "تسجيل الخروج", "Se déconnecter", "Abmelden", "Keluar akun", "Esci dall'account", "サインアウト", "로그아웃",
                 "Terminar sessão", "Выйти из аккаунта", "Cerrar sesión", "Logga ut", "ออกจากระบบ", "Oturumu kapat", "Đăng xuất", "退出登录",
                 "登出"],
    "social_news": ["News", "الأخبار", "Actualités", "Neuigkeiten", "Berita", "Notizie", "お知らせ", "소식", "Novidades", "Новости",
                    "Noticias", "Nyheter", "ข่าวสาร", "Haberler", "Tin tức", "新闻", "新聞"],
    "social_community": ["Community", "المجتمع", "Communauté", "Community", "Komunitas", "Comunità", "コミュニティ", "커뮤니티",
                         "Comunidade", "Сообщество", "Comunidad", "Gemenskap", "ชุมชน", "Topluluk", "Cộng đồng", "社区", "社群"],
    "report_bug": ["Report a bug", "الإبلاغ عن خطأ", "Signaler un bug", "Fehler melden", "Laporkan bug", "Segnala un bug", "不具合を報告",
                   "버그 신고", "Reportar um erro", "Сообщить об ошибке", "Informar de un error", "Rapportera en bugg", "แจ้งปัญหา",
                   "Hata bildir", "Báo lỗi", "报告问题", "回報問題"],
    "version": ["Version", "الإصدار", "Version", "Version", "Versi", "Versione", "バージョン", "버전", "Versão", "Версия", "Versión",
                "Version", "เวอร์ชัน", "Sürüm", "Phiên bản", "版本", "版本"],
    "not_now": ["Not now", "ليس الآن", "Plus tard", "Nicht jetzt", "Nanti saja", "Non ora", "あとで", "나중에", "Agora não", "Не сейчас",
                "Ahora no", "Inte nu", "ไว้ทีหลัง", "Şimdi değil", "Để sau", "以后再说", "以後再說"],
    "upgrade_player": ["Runner", "العدّاء", "Coureur", "Läufer", "Pelari", "Corridore", "ランナー", "러너", "Corredor", "Бегун", "Corredor",
                       "Löparen", "นักวิ่ง", "Koşucu", "Người chạy", "跑者", "跑者"],
    "upgrade_freestyle": ["Free draw", "الرسم الحر", "Dessin libre", "Freihand", "Gambar bebas", "Disegno libero", "フリー描き",
                          "자유 그리기", "Desenho livre", "Свободная линия", "Dibujo libre", "Frihand", "วาดอิสระ", "Serbest çizim",
                          "Vẽ tự do", "自由绘制", "自由繪製"],
    "upgrade_shield": ["Shield", "الدرع", "Bouclier", "Schild", "Perisai", "Scudo", "シールド", "보호막", "Escudo", "Щит", "Escudo",
                       "Sköld", "โล่", "Kalkan", "Khiên", "护盾", "護盾"],
    "upgrade_freeze": ["Freeze", "التجميد", "Gel", "Frost", "Beku", "Gelo", "フリーズ", "빙결", "Gelo", "Заморозка", "Congelar", "Frys",
                       "แช่แข็ง", "Dondurma", "Đóng băng", "冰冻", "冰凍"],
    "credits_design": ["Game design", "تصميم اللعبة", "Conception", "Spieldesign", "Desain gim", "Game design", "ゲームデザイン",
                       "게임 디자인", "Design do jogo", "Геймдизайн", "Diseño", "Speldesign", "ออกแบบเกม", "Oyun tasarımı",
                       "Thiết kế trò chơi", "游戏设计", "遊戲設計"],
    "credits_code": ["Programming", "البرمجة", "Programmation", "Programmierung", "Pemrograman", "Programmazione", "プログラム",
                     "프로그래밍", "Programação", "Программирование", "Programación", "Programmering", "เขียนโปรแกรม", "Programlama",
                     "Lập trình", "程序", "程式"],
    "credits_art": ["Art and animation", "الرسوم والتحريك", "Graphismes et animation", "Grafik und Animation", "Seni dan animasi",
                    "Grafica e animazione", "アートとアニメーション", "아트와 애니메이션", "Arte e animação", "Графика и анимация",
                    "Arte y animación", "Grafik och animation", "ภาพและแอนิเมชัน", "Sanat ve animasyon", "Đồ họa và hoạt hình",
                    "美术与动画", "美術與動畫"],
    "credits_music": ["Music and sound", "الموسيقى والصوت", "Musique et sons", "Musik und Ton", "Musik dan suara", "Musica e suoni",
                      "音楽とサウンド", "음악과 사운드", "Música e som", "Музыка и звук", "Música y sonido", "Musik och ljud",
                      "ดนตรีและเสียง", "Müzik ve ses", "Âm nhạc và âm thanh", "音乐与音效", "音樂與音效"],
    "credits_made_with": ["Made with", "صُنعت باستخدام", "Réalisé avec", "Erstellt mit", "Dibuat dengan", "Realizzato con", "使用技術",
                          "사용 기술", "Feito com", "Создано с помощью", "Hecho con", "Gjort med", "สร้างด้วย", "Kullanılanlar",
                          "Được làm bằng", "使用技术", "使用技術"],
    "credits_fonts": ["Fonts", "الخطوط", "Polices", "Schriften", "Fon", "Caratteri", "フォント", "글꼴", "Tipos de letra", "Шрифты",
                      "Fuentes", "Typsnitt", "ฟอนต์", "Yazı tipleri", "Phông chữ", "字体", "字型"],
    "credits_thanks": ["Thanks for playing!", "شكرًا للعب!", "Merci d'avoir joué !", "Danke fürs Spielen!", "Terima kasih sudah bermain!",
                       "Grazie per aver giocato!", "遊んでくれてありがとう！", "플레이해 주셔서 감사합니다!", "Obrigado por jogares!",
                       "Спасибо за игру!", "¡Gracias por jugar!", "Tack för att du spelar!", "ขอบคุณที่เล่น!", "Oynadığın için teşekkürler!",
                       "Cảm ơn bạn đã chơi!", "感谢游玩！", "感謝遊玩！"],
}

# Upgrade descriptions: {a} now, {b} after the upgrade ({p}, {q} the share of enemy speed removed).
# "→" only where the language's font has it (the CJK faces); elsewhere "»", which every face the
# game draws with has. Arabic says "from a to b" in words, which reads the same in either direction.
SPEED = ["Speed {a} → {b}", "السرعة من {a} إلى {b}", "Vitesse {a} → {b}", "Tempo {a} → {b}", "Kecepatan {a} → {b}", "Velocità {a} → {b}",
         "スピード {a} → {b}", "속도 {a} → {b}", "Velocidade {a} → {b}", "Скорость {a} → {b}", "Velocidad {a} → {b}",
         "Fart {a} → {b}", "ความเร็ว {a} → {b}", "Hız {a} → {b}", "Tốc độ {a} → {b}", "速度 {a} → {b}", "速度 {a} → {b}"]
LASTS = ["Lasts {a} s → {b} s", "المدة من {a} إلى {b} ث", "Dure {a} s → {b} s", "Dauer {a} s → {b} s", "Durasi {a} d → {b} d",
         "Dura {a} s → {b} s", "持続 {a}秒 → {b}秒", "지속 {a}초 → {b}초", "Dura {a} s → {b} s", "Длится {a} с → {b} с",
         "Dura {a} s → {b} s", "Varar {a} s → {b} s", "นาน {a} วิ → {b} วิ", "Süre {a} sn → {b} sn", "Kéo dài {a} giây → {b} giây",
         "持续 {a}秒 → {b}秒", "持續 {a}秒 → {b}秒"]
SLOWS = ["{a} s → {b} s, slows {p}% → {q}%", "{a} إلى {b} ث، إبطاء {p}% إلى {q}%", "{a} s → {b} s, ralentit {p} % → {q} %",
         "{a} s → {b} s, bremst {p} % → {q} %", "{a} d → {b} d, lambat {p}% → {q}%", "{a} s → {b} s, rallenta {p}% → {q}%",
         "{a}秒 → {b}秒、減速 {p}% → {q}%", "{a}초 → {b}초, 감속 {p}% → {q}%", "{a} s → {b} s, abranda {p}% → {q}%",
         "{a} с → {b} с, замедляет на {p}% → {q}%", "{a} s → {b} s, frena {p} % → {q} %", "{a} s → {b} s, bromsar {p} % → {q} %",
         "{a} วิ → {b} วิ, ช้าลง {p}% → {q}%", "{a} sn → {b} sn, yavaşlatır %{p} → %{q}", "{a} giây → {b} giây, làm chậm {p}% → {q}%",
         "{a}秒 → {b}秒，减速 {p}% → {q}%", "{a}秒 → {b}秒，減速 {p}% → {q}%"]


def figure(value):
    return str(int(value)) if float(value) == int(value) else str(value)


def decimal_comma(language):
    return language in ("fr", "de", "bi", "it", "pt-PT", "ru", "es", "se", "tr", "vi")


def localised(value, language):
    text = figure(value)
    return text.replace(".", ",") if decimal_comma(language) else text


ARROW_LANGUAGES = ("jp", "ko", "zh_CN", "zh_TW")


def upgrade_rows():
    with open(os.path.join(CONTENT, "Data", "player_setup.json")) as f:
        player = [level["movementSpeed"] for level in json.load(f)["levels"]]
    with open(os.path.join(CONTENT, "Data", "boosters_setup.json")) as f:
        boosters = {b["boosterId"]: b["levels"] for b in json.load(f)["boosters"]}
    rows = {}
    for level in range(5):
        def row(template, **values):
            return [template[i].format(**{k: localised(v, lang) for k, v in values.items()}).replace("→", "→" if lang in ARROW_LANGUAGES else "»")
                    for i, lang in enumerate(LANGUAGES)]
        rows[f"Player_upgrade_desc{level}"] = row(SPEED, a=player[level], b=player[level + 1])
        for booster in ("FreeStyleSwipe", "Invulnerability"):
            levels = boosters[booster]
            rows[f"{booster}_upgrade_desc{level}"] = row(LASTS, a=levels[level]["duration"], b=levels[level + 1]["duration"])
        slow = boosters["SlowdownEnemies"]
        rows[f"SlowdownEnemies_upgrade_desc{level}"] = row(
            SLOWS, a=slow[level]["duration"], b=slow[level + 1]["duration"],
            p=round(slow[level]["slowDownFactor"] * 100), q=round(slow[level + 1]["slowDownFactor"] * 100))
    return rows


def encode(key, texts):
    out = io.StringIO()
    csv.writer(out, lineterminator="\n").writerow([key] + texts)
    return out.getvalue()


def main():
    rows = dict(WORDS)
    rows.update(upgrade_rows())
    for key, texts in rows.items():
        assert len(texts) == len(LANGUAGES), key
    with open(TABLE, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    header = lines[0].split(",")
    assert header[1:] == LANGUAGES, "the table's languages changed: update LANGUAGES"
    written = set()
    for i, line in enumerate(lines):
        key = line.split(",", 1)[0]
        if key in rows:
            lines[i] = encode(key, rows[key]).rstrip("\n")
            written.add(key)
    for key, texts in rows.items():
        if key not in written:
            lines.append(encode(key, texts).rstrip("\n"))
    with open(TABLE, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
