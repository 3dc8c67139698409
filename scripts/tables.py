#!/usr/bin/env python3
"""The design tables of resources/XmlData/, written from the curves below.

  scripts/tables.py          rewrites char, equipment, quest, treasure, draw, tower, house, enemy and boss.xml
                             and adds the Korean texts they name to localization.xml with their translations
  scripts/tables.py curve    prints the main stage's enemies against a hero at some upgrade levels

docs/balance.md says why the numbers are what they are.
"""
import struct
import sys
from pathlib import Path
from xml.sax.saxutils import quoteattr

ROOT = Path(__file__).resolve().parent.parent
XML = ROOT / "resources" / "XmlData"
LANGUAGES = ("English", "Japanese", "ChineseSimplified", "ChineseTraditional")


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def percent_value(uppercent, step):
    """The game's growth curve: compound growth whose rate decays at every tenth step."""
    if step < 1:
        return 1.0
    rate = f32(uppercent) * 0.01
    decay = rate * 0.01
    multiplier, product = 1 + rate, 1.0
    for i in range(1, step + 1):
        if i % 10 == 0:
            multiplier = (1 - decay) * multiplier
            multiplier = max(multiplier, 1 + decay) if uppercent > 0 else min(multiplier, 1 - decay)
        product *= multiplier
    return product


def number(x):
    """Shortest decimal text that reads back as the same single-precision value."""
    if float(x).is_integer() and abs(x) < 1e15:
        return str(int(x))
    for digits in range(1, 10):
        text = f"{x:.{digits}g}"
        if f32(float(text)) == f32(x):
            return text if "e" not in text else f"{x:.{digits + 8}f}".rstrip("0")
    return repr(x)


def rounded(x, digits=3):
    """x to a designer's few significant digits."""
    return float(f"{x:.{digits}g}")


# --- heroes -------------------------------------------------------------------------------------------------------

TANK, DEALER, MAGE, HEALER, ARCHER = range(5)
# key: (Korean name, job, boy, English, Japanese, Simplified, Traditional); names and jobs as the figures are drawn.
HEROES = {
    1: ("말로우", DEALER, 1, "Marlow", "マーロウ", "马洛", "馬洛"),
    2: ("오스크", TANK, 1, "Osk", "オスク", "奥斯克", "奧斯克"),
    3: ("엠버", MAGE, 0, "Ember", "エンバー", "恩伯", "恩伯"),
    4: ("주니퍼", ARCHER, 0, "Juniper", "ジュニパー", "朱妮珀", "朱妮珀"),
    5: ("코랄", HEALER, 0, "Coral", "コーラル", "科拉尔", "科拉爾"),
    6: ("브라인", DEALER, 1, "Brine", "ブライン", "布莱恩", "布萊恩"),
    7: ("걸", DEALER, 1, "Gull", "ガル", "加尔", "加爾"),
    8: ("네틀", ARCHER, 0, "Nettle", "ネトル", "妮特尔", "妮特爾"),
    9: ("바나클", TANK, 1, "Barnacle", "バーナクル", "巴纳克", "巴納克"),
    10: ("렌", HEALER, 0, "Wren", "レン", "伦恩", "倫恩"),
    11: ("신더", MAGE, 1, "Cinder", "シンダー", "辛德", "辛德"),
    12: ("탐신", DEALER, 0, "Tamsin", "タムシン", "塔姆辛", "塔姆辛"),
    13: ("루크", TANK, 1, "Rook", "ルーク", "鲁克", "魯克"),
    14: ("사프란", MAGE, 0, "Saffron", "サフラン", "萨芙伦", "薩芙倫"),
    15: ("홀리스", ARCHER, 1, "Hollis", "ホリス", "霍利斯", "霍利斯"),
    16: ("마리스", HEALER, 0, "Maris", "マリス", "玛莉斯", "瑪莉斯"),
    17: ("토빈", DEALER, 1, "Tobin", "トビン", "托宾", "托賓"),
    18: ("아일라", TANK, 0, "Isla", "アイラ", "艾拉", "艾拉"),
    19: ("페닉", MAGE, 1, "Fennick", "フェニック", "芬尼克", "芬尼克"),
    20: ("클로브", ARCHER, 0, "Clove", "クローブ", "克洛芙", "克洛芙"),
    21: ("브램", HEALER, 1, "Bram", "ブラム", "布拉姆", "布拉姆"),
    22: ("펄", DEALER, 0, "Pearl", "パール", "珀尔", "珀爾"),
    23: ("쏜", TANK, 1, "Thorne", "ソーン", "索恩", "索恩"),
    24: ("리넷", ARCHER, 0, "Linnet", "リネット", "莉奈特", "莉奈特"),
    25: ("코빈", MAGE, 1, "Corvin", "コーヴィン", "科尔文", "科爾文"),
    26: ("소렐", HEALER, 0, "Sorrel", "ソレル", "索瑞尔", "索瑞爾"),
    27: ("호크", ARCHER, 1, "Hawke", "ホーク", "霍克", "霍克"),
    28: ("모르웬", MAGE, 0, "Morwen", "モルウェン", "莫温", "莫溫"),
    29: ("갈렌", TANK, 1, "Galen", "ガレン", "盖伦", "蓋倫"),
    30: ("아우렐리아", HEALER, 0, "Aurelia", "アウレリア", "奥蕾莉亚", "奧蕾莉亞"),
    31: ("케스트렐", DEALER, 1, "Kestrel", "ケストレル", "凯斯特雷尔", "凱斯特雷爾"),
    32: ("할시온", ARCHER, 0, "Halcyon", "ハルシオン", "哈尔西昂", "哈爾西昂"),
}

# Each grade multiplies hit points and attack by 1.35, so that one hero of the next grade outfights the last grade
# by far (1.8 times), while its upgrade prices grow only with the grade number. Both grow alike, so that a hero
# survives about as long against the stage that it can just clear at any grade.
HP_GROWTH, ATK_GROWTH = 2.0, 1.5
BASE_HP, BASE_ATK = 60.0, 1.5
# Job shapes, as factors on hp and atk whose product is about 1, and the secondary stats at grade 1 and at 32.
JOBS = {
    #         hp    atk   def           avoid         crt           pierce        range  height
    TANK: (1.5, 0.8, (0.12, 0.3), (0.02, 0.08), (0.03, 0.12), (0.02, 0.1), 150, 54),
    DEALER: (0.9, 1.15, (0.05, 0.15), (0.04, 0.12), (0.08, 0.2), (0.05, 0.2), 150, 50),
    MAGE: (0.8, 1.3, (0.03, 0.1), (0.03, 0.1), (0.05, 0.15), (0.08, 0.25), 700, 50),
    HEALER: (1.15, 0.95, (0.06, 0.16), (0.05, 0.14), (0.04, 0.12), (0.04, 0.15), 650, 49),
    ARCHER: (0.85, 1.2, (0.03, 0.1), (0.05, 0.15), (0.1, 0.22), (0.05, 0.2), 750, 50),
}


def between(pair, key, last):
    low, high = pair
    return low + (high - low) * (key - 1) / (last - 1)


def hero_rows():
    for key, (title, job, boy, *_) in HEROES.items():
        hp_f, atk_f, defence, avoid, crt, pierce, reach, height = JOBS[job]
        yield {
            "index": key, "boy": boy, "job": job, "title": title,
            "hp": rounded(BASE_HP * hp_f * HP_GROWTH ** (key - 1)),
            "atk": rounded(BASE_ATK * atk_f * ATK_GROWTH ** (key - 1)),
            "def": round(between(defence, key, 32), 3), "avoid": round(between(avoid, key, 32), 3),
            "crt": round(between(crt, key, 32), 3), "pierce": round(between(pierce, key, 32), 3),
            "range": reach, "height": height,
        }


# --- gear ---------------------------------------------------------------------------------------------------------

GEAR_TYPES = {  # type: Korean, English, Japanese, Simplified, Traditional
    "weapon": ("검", "Sword", "剣", "剑", "劍"),
    "shield": ("방패", "Shield", "盾", "盾", "盾"),
    "helmet": ("투구", "Helmet", "兜", "头盔", "頭盔"),
    "armor": ("갑옷", "Armor", "鎧", "铠甲", "鎧甲"),
}
MATERIALS = [  # class 1 to 6, from driftwood to legend
    ("표류목", "Driftwood", "流木", "浮木", "浮木"),
    ("산호", "Coral", "珊瑚", "珊瑚", "珊瑚"),
    ("청동", "Bronze", "青銅", "青铜", "青銅"),
    ("강철", "Steel", "鋼鉄", "钢铁", "鋼鐵"),
    ("심해", "Abyssal", "深海", "深海", "深海"),
    ("전설", "Legendary", "伝説", "传说", "傳說"),
]
FINISHES = [  # sub-grade 1 to 3
    ("낡은 ", "Worn ", "古びた", "破旧的", "破舊的"),
    ("", "", "", "", ""),
    ("정교한 ", "Fine ", "精巧な", "精致的", "精緻的"),
]
# Weapons and armour multiply attack or hit points, so they grow by 1.4 a rank; shields and helmets raise defence
# and dodge, which are capped at 0.8 when hit, so they grow gently.
GEAR_STAT = {"weapon": (0.3, 1.4), "armor": (0.3, 1.4), "shield": (0.1, 1.15), "helmet": (0.1, 1.15)}
GEAR_GOLD, GEAR_GOLD_GROWTH = 50, 1.3


def gear_title(kind, material, finish):
    names = GEAR_TYPES[kind]
    korean = f"{finish[0]}{material[0]} {names[0]}"
    english = f"{finish[1]}{material[1]} {names[1]}"
    japanese = f"{finish[2]}{material[2]}の{names[2]}"
    return korean, (english, japanese, finish[3] + material[3] + names[3], finish[4] + material[4] + names[4])


def gear_rows():
    for kind in GEAR_TYPES:
        first, growth = GEAR_STAT[kind]
        for rank in range(1, 19):
            grade, sub = (rank - 1) // 3 + 1, (rank - 1) % 3 + 1
            title, _ = gear_title(kind, MATERIALS[grade - 1], FINISHES[sub - 1])
            yield {"name": f"{kind}_{grade}_{sub}", "title": title, "stat": rounded(first * growth ** (rank - 1)),
                   "gold": rounded(GEAR_GOLD * GEAR_GOLD_GROWTH ** (rank - 1), 2)}


# --- treasures ----------------------------------------------------------------------------------------------------

# key: (title, description, value in percent per level, max level, translations of title and description).
# An enemy treasure at its top level takes at most 40 % off a stat, so none brings a stat near 0.
TREASURES = {
    1: ("고래 심장", "탐험가의 체력이 {0}% 증가합니다.", 5, 30),
    2: ("상어 이빨", "탐험가의 공격력이 {0}% 증가합니다.", 5, 30),
    3: ("거북 등껍질", "탐험가의 방어력이 {0}% 증가합니다.", 3, 20),
    4: ("갈매기 깃털", "탐험가의 회피율이 {0}% 증가합니다.", 3, 20),
    5: ("매의 눈", "탐험가의 치명타 확률이 {0}% 증가합니다.", 3, 20),
    6: ("번개 조개", "탐험가의 치명타 공격력이 {0}% 증가합니다.", 5, 30),
    7: ("황새치 뿔", "탐험가의 관통력이 {0}% 증가합니다.", 3, 20),
    8: ("바람의 나팔", "탐험가의 공격 속도가 {0}% 증가합니다.", 2, 20),
    9: ("모래시계", "탐험가의 스킬 속도가 {0}% 증가합니다.", 2, 20),
    10: ("용암 구슬", "탐험가의 스킬 공격력이 {0}% 증가합니다.", 5, 30),
    11: ("빛바랜 부적", "일반 적의 체력이 {0}% 감소합니다.", 2, 20),
    12: ("고대 석판", "보스의 체력이 {0}% 감소합니다.", 2, 20),
    13: ("녹슨 닻", "일반 적의 방어력이 {0}% 감소합니다.", 2, 20),
    14: ("부서진 왕관", "보스의 방어력이 {0}% 감소합니다.", 2, 20),
    15: ("소금 결정", "일반 적의 관통력이 {0}% 감소합니다.", 2, 20),
    16: ("산호 목걸이", "보스의 관통력이 {0}% 감소합니다.", 2, 20),
    17: ("잠의 조개", "일반 적의 공격 속도가 {0}% 감소합니다.", 2, 15),
    18: ("안개 병", "보스의 공격 속도가 {0}% 감소합니다.", 2, 15),
    19: ("해초 밧줄", "일반 적의 이동 속도가 {0}% 감소합니다.", 2, 15),
    20: ("닻 사슬", "보스의 이동 속도가 {0}% 감소합니다.", 2, 15),
    21: ("진주 부적", "일반 적의 공격력이 {0}% 감소합니다.", 2, 20),
    22: ("달빛 거울", "보스의 공격력이 {0}% 감소합니다.", 2, 20),
    23: ("해적 금화", "획득하는 골드가 {0}% 증가합니다.", 5, 30),
    24: ("등대 돌", "집의 체력이 {0}% 증가합니다.", 5, 30),
    25: ("조개 기와", "집의 방어력이 {0}% 증가합니다.", 3, 20),
    26: ("화약 통", "타워의 공격력이 {0}% 증가합니다.", 5, 30),
    27: ("태엽 장치", "타워의 공격 속도가 {0}% 증가합니다.", 2, 20),
    28: ("망원경", "타워의 사거리가 {0}% 증가합니다.", 1, 20),
}


def treasure_rows():
    for key, (title, des, value, top) in TREASURES.items():
        yield {"name": key, "title": title, "des": des, "value": value, "max": top}


# --- summon -------------------------------------------------------------------------------------------------------

# Row r is the chance in percent of the grade r - 1 above the window's base; the base takes the rest (row 1 holds
# that rest for heroes, houses and towers, for the odds panel). Gear uses rows 2 to 7. The rates are chosen so that
# the picker's single-precision totals come to exactly 1 in both windows.
DRAW_RATES = {2: 25, 3: 12, 4: 6, 5: 3, 6: 1.5, 7: 0.8, 8: 0.4, 9: 0.2, 10: 0.1, 11: 0.05, 12: 0.02}


def picker_accepts(rates):
    """The picker's check: weights added from the highest row down, the base filled with 1 minus their total in
    that order, then all summed from the smallest up, must make exactly 1 in single precision."""
    weights = [f32(f32(rate) * f32(0.01)) for rate in rates]
    total = 0.0
    for weight in weights:
        total = f32(total + weight)
    if total != 1.0:
        weights.append(f32(1.0 - total))
    total = 0.0
    for weight in sorted(weights):
        total = f32(total + weight)
    return total == 1.0


def draw_rows():
    heroes = [DRAW_RATES[r] for r in range(12, 1, -1)]
    gear = [DRAW_RATES[r] for r in range(7, 1, -1)]
    assert picker_accepts(heroes) and picker_accepts(gear), "the summon rates fail the picker's check"
    yield {"name": 1, "rate": round(100 - sum(heroes), 4)}
    for r in range(2, 13):
        yield {"name": r, "rate": DRAW_RATES[r]}


# --- houses and towers --------------------------------------------------------------------------------------------

HOUSES = [  # ten models, three variants each
    ("표류목 오두막", "Driftwood Hut", "流木の小屋", "浮木小屋", "浮木小屋"),
    ("야자잎 움막", "Palm-Leaf Shack", "ヤシの葉の小屋", "棕榈叶棚屋", "棕櫚葉棚屋"),
    ("조개껍데기 집", "Seashell House", "貝殻の家", "贝壳屋", "貝殼屋"),
    ("난파선 선실", "Shipwreck Cabin", "難破船の船室", "沉船船舱", "沉船船艙"),
    ("나무 위 집", "Treehouse", "ツリーハウス", "树屋", "樹屋"),
    ("돌 오두막", "Stone Cottage", "石の小屋", "石屋", "石屋"),
    ("등대", "Lighthouse", "灯台", "灯塔", "燈塔"),
    ("산호 저택", "Coral Manor", "珊瑚の館", "珊瑚宅邸", "珊瑚宅邸"),
    ("화산 요새", "Volcano Fort", "火山の砦", "火山要塞", "火山要塞"),
    ("하늘 성채", "Sky Citadel", "天空の城塞", "天空城堡", "天空城堡"),
]
TOWERS = [
    ("돌팔매 초소", "Sling Post", "投石の見張り台", "投石哨所", "投石哨所"),
    ("활 망루", "Bow Watchtower", "弓の物見櫓", "弓箭望楼", "弓箭望樓"),
    ("얼음 화살탑", "Frost Arrow Tower", "氷矢の塔", "冰箭塔", "冰箭塔"),
    ("작살 포대", "Harpoon Battery", "銛の砲台", "鱼叉炮台", "魚叉砲台"),
    ("대포탑", "Cannon Tower", "大砲の塔", "大炮塔", "大砲塔"),
    ("불꽃 광선탑", "Flame Beam Tower", "炎の光線塔", "火焰光束塔", "火焰光束塔"),
    ("번개 광선탑", "Lightning Beam Tower", "雷の光線塔", "闪电光束塔", "閃電光束塔"),
    ("수정 광선탑", "Crystal Beam Tower", "水晶の光線塔", "水晶光束塔", "水晶光束塔"),
    ("화산 포대", "Volcano Battery", "火山の砲台", "火山炮台", "火山砲台"),
    ("폭풍 첨탑", "Storm Spire", "嵐の尖塔", "风暴尖塔", "風暴尖塔"),
]
# A defense enemy has (10 + id) x PercentValue(12, wave - 1) hit points; each grade adds 30 % to a house's hit points
# and a tower's attack, and the upgrade price grows by 25 % a grade.
GRADE_GROWTH, GOLD_GROWTH = 1.3, 1.25


def house_rows():
    for key in range(1, 31):
        yield {"name": key, "title": HOUSES[(key - 1) // 3][0], "hp": rounded(150 * GRADE_GROWTH ** (key - 1)),
               "def": round(0.05 + 0.01 * (key - 1), 2), "gold": rounded(100 * GOLD_GROWTH ** (key - 1), 2),
               "height": 80 + 4 * ((key - 1) // 3)}


def tower_rows():
    for key in range(1, 31):
        # The attack is one volley's, which the tower shares among the shots of its variant (1, 3 or 5).
        yield {"name": key, "title": TOWERS[(key - 1) // 3][0], "atk": rounded(6 * GRADE_GROWTH ** (key - 1)),
               "gold": rounded(120 * GOLD_GROWTH ** (key - 1), 2)}


# --- quests -------------------------------------------------------------------------------------------------------

QUEST_TEXTS = {
    "스테이지 {0} 달성": ("Reach stage {0}", "ステージ{0}に到達", "到达第{0}关", "到達第{0}關"),
    "디펜스 {0} 웨이브 달성": ("Reach defense wave {0}", "ディフェンスウェーブ{0}に到達", "到达防御第{0}波", "到達防禦第{0}波"),
    "탐험 {0}m 달성": ("Explore {0} m", "探検で{0}mに到達", "探险达到{0}米", "探險達到{0}公尺"),
    "디펜스 웨이브 {0}회 클리어": ("Clear {0} defense waves", "ディフェンスウェーブを{0}回クリア", "通关防御波次{0}次",
                               "通關防禦波次{0}次"),
    "적 {0}마리 처치": ("Defeat {0} enemies", "敵を{0}体倒す", "击败{0}个敌人", "擊敗{0}個敵人"),
    "섬에 {0}번 방문하기": ("Visit the island {0} time(s)", "島を{0}回訪れる", "访问岛屿{0}次", "造訪島嶼{0}次"),
    "결투 {0}회 하기": ("Fight {0} duels", "決闘を{0}回行う", "进行{0}次决斗", "進行{0}次決鬥"),
    "탐험가 {0}회 소환하기": ("Summon heroes {0} times", "探検家を{0}回召喚する", "召唤探险家{0}次", "召喚探險家{0}次"),
    "장비 {0}회 소환하기": ("Summon gear {0} times", "装備を{0}回召喚する", "召唤装备{0}次", "召喚裝備{0}次"),
    "유물 {0}회 소환하기": ("Summon treasures {0} times", "遺物を{0}回召喚する", "召唤遗物{0}次", "召喚遺物{0}次"),
    "일일 방문 보상 {0}회 받기": ("Claim the daily visit reward {0} times", "毎日の訪問報酬を{0}回受け取る",
                              "领取每日访问奖励{0}次", "領取每日造訪獎勵{0}次"),
}
# Lifetime quests count their claims in num and grow their goal; timed ones keep one goal (x 0, no add). The
# lifetime quests are the summons of a player who buys nothing. The kills quest steps by a fixed 100 kills and pays
# 12 more each claim: a player kills at a steady rate whatever its stage, so this is the ruby income that keeps
# growing with the hours played when the other goals have run ahead of the player.
QUESTS = [
    # name, des, day, init, increase, reward, rplus, add, max
    (0, "스테이지 {0} 달성", 0, 10, "a:10", "r:30", 5, 0, 0),
    (1, "디펜스 {0} 웨이브 달성", 0, 5, "a:5", "r:25", 3, 0, 0),
    (2, "탐험 {0}m 달성", 0, 300, "a:0", "r:25", 3, 200, 2000),
    (3, "디펜스 웨이브 {0}회 클리어", 0, 10, "m:1.4", "r:25", 3, 0, 0),
    (4, "적 {0}마리 처치", 0, 100, "a:100", "r:25", 12, 0, 0),
    (5, "섬에 {0}번 방문하기", 1, 1, "a:0", "r:20", 0, 0, 0),
    (6, "결투 {0}회 하기", 1, 3, "a:0", "g:3000", 0, 0, 0),
    (7, "탐험가 {0}회 소환하기", 1, 10, "a:0", "r:30", 0, 0, 0),
    (8, "장비 {0}회 소환하기", 1, 10, "a:0", "r:30", 0, 0, 0),
    (9, "유물 {0}회 소환하기", 1, 5, "a:0", "r:30", 0, 0, 0),
    (10, "일일 방문 보상 {0}회 받기", 7, 5, "a:0", "r:150", 0, 0, 0),
    (11, "결투 {0}회 하기", 7, 15, "a:0", "g:30000", 0, 0, 0),
    (12, "탐험가 {0}회 소환하기", 7, 50, "a:0", "r:200", 0, 0, 0),
    (13, "장비 {0}회 소환하기", 7, 50, "a:0", "r:200", 0, 0, 0),
    (14, "유물 {0}회 소환하기", 7, 20, "a:0", "r:200", 0, 0, 0),
]


def quest_rows():
    for name, des, day, init, increase, reward, rplus, add, top in QUESTS:
        yield {"name": name, "des": des, "day": day, "init": init, "increase": increase, "reward": reward,
               "rplus": rplus, "add": add, "max": top}


# --- enemies and raid bosses --------------------------------------------------------------------------------------

# The figures' families, four enemies each: attack1 strikes in melee, attack2 shoots or charges. Reaches and
# heights are table units (x 3.36 x the enemy's scale in local units); mspd is the walk step of the modes that walk.
FAMILIES = [  # ids, attacks, height, mspd
    ("slime", "n25&r120", 30, 30),
    ("crab", "n30&r130", 28, 35),
    ("mushroom", "n28&r120", 40, 25),
    ("boar", "n30&m90", 38, 45),
    ("parrot", "n28&r150", 42, 40),
    ("jelly", "n30&r140", 44, 30),
    ("ghost", "n32_8&r160", 50, 35),
    ("tiki", "n36_10&r140", 60, 25),
    ("imp", "n28&r150", 40, 40),
    ("yeti", "n38_10&m100", 62, 30),
]
BOSS_ATTACKS, BOSS_HEIGHT, BOSS_MSPD = "n45_15&r220", 64, 3
# The modes that walk their enemies step ten times the raid boss's walk.
BOSS_WALK = 30


def enemy_rows():
    for family, (_, attacks, height, mspd) in enumerate(FAMILIES):
        for member in range(4):
            yield {"enemy": family * 4 + member, "mspd": mspd, "attack_type": attacks, "height": height}
    for key in range(100, 123):
        yield {"enemy": key, "mspd": BOSS_WALK, "attack_type": BOSS_ATTACKS, "height": BOSS_HEIGHT}


# Raid level 1 is a stage-15 boss for a fresh party; level 22 asks for the top grades fully raised (docs/balance.md).
RAID_LEVELS = 22
RAID_HP = (400.0, 2e11)
RAID_ATK = (5.0, 1e9)


def geometric(pair, level):
    first, last = pair
    return first * (last / first) ** ((level - 1) / (RAID_LEVELS - 1))


def boss_rows():
    for day in range(1, RAID_LEVELS + 1):
        yield {"day": day, "enemy": 99 + day, "hp": rounded(geometric(RAID_HP, day)),
               "atk": rounded(geometric(RAID_ATK, day)), "def": round(0.1 + 0.02 * (day - 1), 2),
               "pierce": round(0.05 + 0.01 * (day - 1), 2), "aspd": 40, "mspd": BOSS_MSPD,
               "attack_type": BOSS_ATTACKS, "height": BOSS_HEIGHT, "reward": 50 + 25 * (day - 1)}


# --- writing ------------------------------------------------------------------------------------------------------

TABLES = {
    "char": hero_rows, "equipment": gear_rows, "quest": quest_rows, "treasure": treasure_rows, "draw": draw_rows,
    "tower": tower_rows, "house": house_rows, "enemy": enemy_rows, "boss": boss_rows,
}


def write_table(name, rows):
    lines = [f"<{name}>"]
    for row in rows:
        attributes = " ".join(
            f"{key}={quoteattr(value if isinstance(value, str) else number(value))}" for key, value in row.items())
        lines.append(f"  <t {attributes}/>")
    lines.append(f"</{name}>")
    (XML / f"{name}.xml").write_text("\n".join(lines) + "\n", encoding="utf-8")


TREASURE_TEXTS = {
    "고래 심장": ("Whale Heart", "クジラの心臓", "鲸之心", "鯨之心"),
    "상어 이빨": ("Shark Tooth", "サメの牙", "鲨鱼牙", "鯊魚牙"),
    "거북 등껍질": ("Turtle Shell", "亀の甲羅", "龟壳", "龜殼"),
    "갈매기 깃털": ("Gull Feather", "カモメの羽根", "海鸥羽毛", "海鷗羽毛"),
    "매의 눈": ("Hawk's Eye", "鷹の目", "鹰之眼", "鷹之眼"),
    "번개 조개": ("Thunder Clam", "雷の貝", "雷贝", "雷貝"),
    "황새치 뿔": ("Swordfish Bill", "カジキの角", "剑鱼角", "劍魚角"),
    "바람의 나팔": ("Wind Horn", "風の角笛", "风之号角", "風之號角"),
    "모래시계": ("Hourglass", "砂時計", "沙漏", "沙漏"),
    "용암 구슬": ("Lava Orb", "溶岩の玉", "熔岩珠", "熔岩珠"),
    "빛바랜 부적": ("Faded Charm", "色あせたお守り", "褪色的护符", "褪色的護符"),
    "고대 석판": ("Ancient Tablet", "古代の石板", "古代石板", "古代石板"),
    "녹슨 닻": ("Rusty Anchor", "錆びた錨", "生锈的锚", "生鏽的錨"),
    "부서진 왕관": ("Broken Crown", "壊れた王冠", "破碎的王冠", "破碎的王冠"),
    "소금 결정": ("Salt Crystal", "塩の結晶", "盐结晶", "鹽結晶"),
    "산호 목걸이": ("Coral Necklace", "珊瑚の首飾り", "珊瑚项链", "珊瑚項鍊"),
    "잠의 조개": ("Slumber Shell", "眠りの貝", "沉睡贝壳", "沉睡貝殼"),
    "안개 병": ("Bottled Fog", "霧の瓶", "瓶中雾", "瓶中霧"),
    "해초 밧줄": ("Kelp Rope", "海藻の縄", "海草绳", "海草繩"),
    "닻 사슬": ("Anchor Chain", "錨の鎖", "锚链", "錨鏈"),
    "진주 부적": ("Pearl Charm", "真珠のお守り", "珍珠护符", "珍珠護符"),
    "달빛 거울": ("Moonlight Mirror", "月光の鏡", "月光镜", "月光鏡"),
    "해적 금화": ("Pirate Doubloon", "海賊の金貨", "海盗金币", "海盜金幣"),
    "등대 돌": ("Lighthouse Stone", "灯台の石", "灯塔之石", "燈塔之石"),
    "조개 기와": ("Shell Tiles", "貝殻の瓦", "贝壳瓦", "貝殼瓦"),
    "화약 통": ("Powder Keg", "火薬樽", "火药桶", "火藥桶"),
    "태엽 장치": ("Clockwork", "ぜんまい仕掛け", "发条装置", "發條裝置"),
    "망원경": ("Spyglass", "望遠鏡", "望远镜", "望遠鏡"),
}
# What a treasure's description raises or lowers, and whose it is.
STATS = {
    "체력": ("HP", "体力", "生命值", "生命值"),
    "공격력": ("attack", "攻撃力", "攻击力", "攻擊力"),
    "방어력": ("defense", "防御力", "防御力", "防禦力"),
    "회피율": ("dodge", "回避率", "闪避率", "閃避率"),
    "치명타 확률": ("critical chance", "クリティカル率", "暴击率", "暴擊率"),
    "치명타 공격력": ("critical damage", "クリティカル攻撃力", "暴击伤害", "暴擊傷害"),
    "관통력": ("piercing", "貫通力", "穿透力", "穿透力"),
    "공격 속도": ("attack speed", "攻撃速度", "攻击速度", "攻擊速度"),
    "스킬 속도": ("skill speed", "スキル速度", "技能速度", "技能速度"),
    "스킬 공격력": ("skill power", "スキル攻撃力", "技能攻击力", "技能攻擊力"),
    "이동 속도": ("move speed", "移動速度", "移动速度", "移動速度"),
    "사거리": ("range", "射程", "射程", "射程"),
}
OWNERS = {
    "탐험가의": ("Heroes'", "探検家の", "探险家的", "探險家的"),
    "일반 적의": ("Regular enemies'", "通常の敵の", "普通敌人的", "普通敵人的"),
    "보스의": ("Bosses'", "ボスの", "首领的", "首領的"),
    "집의": ("The house's", "家の", "房屋的", "房屋的"),
    "타워의": ("The tower's", "タワーの", "塔的", "塔的"),
}


def treasure_description(korean):
    rises = korean.endswith("증가합니다.")
    verbs = ("increases", "上昇", "提高") if rises else ("decreases", "低下", "降低")
    if korean == "획득하는 골드가 {0}% 증가합니다.":
        return ("Gold earned increases by {0}%.", "獲得ゴールドが{0}%上昇します。", "获得的金币提高{0}%。",
                "獲得的金幣提高{0}%。")
    owner = next(owner for owner in OWNERS if korean.startswith(owner + " "))
    stat = korean[len(owner) + 1:].rsplit(" ", 2)[0][:-1]  # without its particle 이 or 가
    o, t = OWNERS[owner], STATS[stat]
    return (f"{o[0]} {t[0]} {verbs[0]} by {{0}}%.", f"{o[1]}{t[1]}が{{0}}%{verbs[1]}します。",
            f"{o[2]}{t[2]}{verbs[2]}{{0}}%。", f"{o[3]}{t[3]}{verbs[2]}{{0}}%。")


def translations():
    texts = {}
    for title, *names in (value[:1] + value[3:] for value in HEROES.values()):
        texts[title] = tuple(names)
    for kind in GEAR_TYPES:
        for material in MATERIALS:
            for finish in FINISHES:
                korean, translated = gear_title(kind, material, finish)
                texts[korean] = translated
    for key, (title, des, *_) in TREASURES.items():
        texts[title] = TREASURE_TEXTS[title]
        texts[des] = treasure_description(des)
    for model in HOUSES + TOWERS:
        texts[model[0]] = model[1:]
    texts.update(QUEST_TEXTS)
    return texts


def add_translations():
    """Writes each table text's entry in place, or adds it at the end; the other entries stay as they are."""
    path = XML / "localization.xml"
    lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
    at = {}
    for index, line in enumerate(lines):
        if line.lstrip().startswith("<text Korean="):
            at.setdefault(line.split('"', 2)[1], index)  # the game reads the first entry of a text
    added = []
    for korean, translated in translations().items():
        attributes = " ".join(f"{language}={quoteattr(value)}" for language, value in zip(LANGUAGES, translated))
        entry = f"  <text Korean={quoteattr(korean)} {attributes}/>\n"
        if korean in at:
            lines[at[korean]] = entry
        else:
            added.append(entry)
    end = next(index for index in reversed(range(len(lines))) if "</localization>" in lines[index])
    path.write_text("".join(lines[:end] + added + lines[end:]), encoding="utf-8")


# --- the curve ----------------------------------------------------------------------------------------------------

# Builds to hold against the enemies: hero key, upgrade level of every stat, and a weapon and armour of that rank
# at that level (0: nothing worn).
BUILDS = [("hero 1, bare", 1, 0, 0), ("hero 3, lv 20", 3, 20, 2), ("hero 8, lv 60", 8, 60, 6),
          ("hero 16, lv 120", 16, 120, 10), ("hero 32, lv 200", 32, 200, 18)]
RAID_SPEED, RAID_SECONDS = 1.2, 25  # the raid plays at 1.2 and leaves about 25 of its 30 s to fight


def build_stats(key, level, rank):
    """Hit points and damage a second of a build (no treasures, no promotion)."""
    row = next(row for row in hero_rows() if row["index"] == key)
    upgrade = 1 + f32(0.04) * level
    gear = 1.0
    if rank:
        stats = {row["name"]: row["stat"] for row in gear_rows()}
        gear = 1 + stats[f"weapon_{(rank - 1) // 3 + 1}_{(rank - 1) % 3 + 1}"] * upgrade
    atk = row["atk"] * upgrade * gear
    crt = min(row["crt"] * upgrade, 1.0)
    # 1.6 hits a second at aspd 160, crits at 3 x atk, the skill's 6 x atk every 12.5 s; enemy def 0.05.
    dps = (1.6 * atk * (1 + 2 * crt) + 6 * atk / 12.5) * (1 + row["pierce"] * upgrade - 0.05)
    return row["hp"] * upgrade * gear, dps


def print_curve():
    builds = [(name, *build_stats(key, level, rank)) for name, key, level, rank in BUILDS]
    print("Main stage: the seconds each build needs to fell the boss (about 18 s are given)")
    print("stage  enemy hp  enemy atk   boss hp | " + " | ".join(f"{name:>15}" for name, _, _ in builds))
    for stage in (1, 5, 8, 10, 15, 20, 25, 30, 40, 50, 75, 100, 150, 200, 300):
        growth = percent_value(9, stage - 1)
        cells = " | ".join(f"{20 * growth / dps:13.3g} s" for _, _, dps in builds)
        print(f"{stage:5} {2 * growth:9.3g} {growth:10.3g} {20 * growth:9.3g} | {cells}")
    print("builds' hit points:                  | " + " | ".join(f"{hp:15.3g}" for _, hp, _ in builds))
    print(f"\nRaid: the share of the boss that each build takes alone in {RAID_SECONDS} s at speed {RAID_SPEED}")
    print("level   boss hp  boss atk reward | " + " | ".join(f"{name:>15}" for name, _, _ in builds))
    for row in boss_rows():
        cells = " | ".join(f"{min(dps * RAID_SPEED * RAID_SECONDS / row['hp'], 99):14.2g}x" for _, _, dps in builds)
        print(f"{row['day']:5} {row['hp']:9.3g} {row['atk']:9.3g} {row['reward']:6} | {cells}")
    print_defense()


def print_defense():
    """A defense wave's enemies against the first and a middling house and tower (aspd 120: 1.2 volleys a second)."""
    towers = {row["name"]: row["atk"] for row in tower_rows()}
    houses = {row["name"]: row["hp"] for row in house_rows()}
    kit = [(1, 0), (10, 30)]
    print("\nDefense: seconds a tower's volleys need for a regular enemy (id 15) and for the boss; hits a house takes")
    print(" wave  enemy hp  enemy atk   boss hp | " + " | ".join(f"grade {k}, lv {l}: enemy, boss, hits" for k, l in kit))
    for wave in (1, 5, 10, 20, 30, 50, 75, 100):
        growth = percent_value(12, wave - 1)
        cells = []
        for key, level in kit:
            volley = towers[key] * (1 + f32(0.04) * level) * 1.2 * (1 - 0.05)
            hits = houses[key] * (1 + f32(0.04) * level) / growth
            cells.append(f"{25 * growth / volley:8.3g} s {100 * growth / volley:8.3g} s {hits:8.3g}")
        print(f"{wave:5} {25 * growth:9.3g} {growth:10.3g} {100 * growth:9.3g} | " + " | ".join(cells))


if __name__ == "__main__":
    if sys.argv[1:] == ["curve"]:
        print_curve()
    else:
        for table, rows in TABLES.items():
            write_table(table, rows())
        add_translations()
