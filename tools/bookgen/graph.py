# Dialog graphs of one chapter, built in story order, with the translations they need.
from kinds import KINDS, BACKABLE, NOT_REPEATABLE, INDEXED_TEXT, ANSWER_KINDS, ENUMS, PLAYABLE
import ids

ENDS = {"I_DEndSubChapterNode", "I_BEndNode"}
# Answer kinds whose reader picks the way on: one of their answers must be open to every reader.
CHOICES = {"C_AMcAnswerNode", "C_INpcAnswerNode", "C_BMcAnswerTimerNode", "C_CCycleAnswerNode",
           "C_DAllReadAnswerNode"}


def refs(node):
    """The indexes that the node-reference fields of a node name."""
    return [node.fields[f] for f, t, _ in KINDS[node.kind][0] if t.startswith("ref:") and node.fields[f] is not None]


class T:
    """A text in the three languages: Russian (the key), English, Spanish."""

    def __init__(self, ru, en, es):
        self.ru, self.en, self.es = ru, en, es

    def line(self):
        return {"keyText": self.ru, "russianText": self.ru, "englishText": self.en, "spanishText": self.es}


def A(kind, text, price=0, stat=0):
    """One answer option."""
    return {"answerOptionType": kind, "StatId": stat, "Price": price, "Text": text}


def plain(value):
    """An authored value with its texts as their Russian keys, for telling nodes apart."""
    if isinstance(value, T):
        return value.ru
    if isinstance(value, dict):
        return {k: plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    return value


LABEL_LENGTH = 60


def node_key(kind, name, values, came_from):
    """Which authored node this is, independent of where it stands in the story: the start; its authoring
    name; its own first text; else its kind and fields with the node and port the story comes from."""
    if kind == "I_AStartNode":
        return ids.START_KEY
    if name:
        return f"name {name}"
    texts = [v.ru for v in values.values() if isinstance(v, T) and v.ru]
    if texts:
        label = " ".join(texts[0].split())
        if len(label) > LABEL_LENGTH:
            label = label[:LABEL_LENGTH] + "~" + ids.digest(texts[0])
        return f"{kind} {label}"
    return f"{kind} {ids.digest(plain(values), came_from)}"


class Node:
    def __init__(self, graph, kind, index, fields, name, key=None):
        self.graph, self.kind, self.index, self.fields, self.name = graph, kind, index, fields, name
        self.key = key
        self.ports = {}

    def outputs(self):
        fields, static, list_field, _ = KINDS[self.kind]
        names = list(static)
        if list_field:
            names += [f"{list_field} {i}" for i in range(len(self.fields.get(list_field, [])))]
        return names

    def json(self):
        out = {"type": self.kind, "index": self.index}
        if self.name:
            out["name"] = self.name
        out["fields"] = self.fields
        out["ports"] = {port: [{"node": t.index, "port": "entry"} for t in targets]
                        for port, targets in self.ports.items()}
        return out


class Graph:
    def __init__(self, chapter, sub):
        self.chapter, self.sub = chapter, sub
        self.nodes = []
        self.cursor = []
        self._written = None

    # -- building ------------------------------------------------------------------------------------------
    def add(self, kind, name=None, **values):
        spec_fields, static, list_field, has_input = KINDS[kind]
        known = {f[0] for f in spec_fields}
        unknown = set(values) - known
        assert not unknown, f"{kind}: unknown fields {unknown}"
        came_from = [(src.key, port) for src, port in self.cursor[:1]]
        key = node_key(kind, name, values, came_from)
        index = self.chapter.take_index(key)
        if "answerId" in known and "answerId" in values:
            values = dict(values, answerId=self.chapter.take_answer_id(key))
        fields = {}
        for fname, ftype, default in spec_fields:
            value = values.get(fname, default)
            fields[fname] = self.chapter.resolve_text(kind, fname, value, index)
        node = Node(self, kind, index, fields, name, key)
        self.nodes.append(node)
        if has_input:
            for src, port in self.cursor:
                self.link(src, port, node)
        elif self.cursor:
            raise AssertionError(f"{kind} has no input but the story flows into it")
        self.cursor = [(node, "exit")] if "exit" in static else []
        return node

    def link(self, src, port, dst):
        assert port in src.outputs(), f"{src.kind} {src.index} has no port {port!r}"
        assert KINDS[dst.kind][3], f"{dst.kind} has no input"
        src.ports.setdefault(port, []).append(dst)

    def at(self, *pairs):
        self.cursor = list(pairs)
        return self

    def branch(self, node, port):
        return self.at((node, port))

    def join(self, *cursors):
        self.cursor = [pair for cursor in cursors for pair in cursor]
        return self

    # -- story vocabulary ----------------------------------------------------------------------------------
    def start(self):
        node = self.add("I_AStartNode")
        assert node.index == 0 and self.sub == 0
        return node

    def substart(self):
        return self.add("I_CStartSubChapterNode")

    def subend(self):
        return self.add("I_DEndSubChapterNode")

    def end(self):
        return self.add("I_BEndNode")

    def safe(self):
        return self.add("H_ASafeNode")

    def empty(self):
        return self.add("H_HEmptyNode")

    def story(self, text):
        return self.add("A_DStorytellerNode", dialogLine=text)

    def mc(self, text, emotion="Normal", mono="NoMonologue"):
        return self.add("A_AMcDialogNode", dialogLine=text, emotion=emotion, monologueState=mono)

    def mind(self, text, emotion="Normal", mono="NoMonologue"):
        return self.add("A_CMcMindNode", dialogLine=text, emotion=emotion, monologueState=mono)

    def npc(self, who, text, emotion="Normal", left=False, mind=False, alt=None, mono="NoMonologue", dress=0,
            hair=0, accessory=0, outline=False):
        kind = "A_ECnpcDialogNode" if who.customized else "A_BNpcDialogNode"
        self.chapter.book.check_npc(who, dress, hair, accessory, self.chapter.number)
        return self.add(kind, npcName=who.name.ru, npcId=who.id, dialogLine=text, left=left, outline=outline,
                        npcMind=mind, altName=alt if alt else "", emotion=emotion, dressId=dress, hairId=hair,
                        accessoryId=accessory, monologueState=mono)

    def silent(self, who=None, emotion="Normal", left=False, outline=False, mono="NoMonologue", dress=0, hair=0,
               accessory=0):
        if who is None:
            return self.add("A_FCharacterNoWordsNode", npcName="", isHero=True, left=left, outline=outline,
                            emotion=emotion, monologueState=mono)
        self.chapter.book.check_npc(who, dress, hair, accessory, self.chapter.number)
        return self.add("A_FCharacterNoWordsNode", npcName=who.name.ru, npcId=who.id, isHero=False, left=left,
                        outline=outline, customized=who.customized, emotion=emotion, dressId=dress, hairId=hair,
                        accessoryId=accessory, monologueState=mono)

    def textbg(self, header, line, sub, bg):
        self.chapter.book.check(bg, self.chapter.number)
        return self.add("A_GTextOnBGNode", headerLine=header, dialogLine=line, subLine=sub,
                        backgroundName=bg.name, backgroundId=bg.id)

    def tip(self, text, header=None, color=None):
        # the header is looked up by its own text, so the default one needs its row too
        values = {"dialogLine": text, "headerText": header if header is not None else T("Подсказка", "Hint", "Pista")}
        if color is not None:
            values["color"] = color
        return self.add("H_ETipsNode", **values)

    def bg(self, bg, time=2.0, position=0.0, effect="Blackout"):
        self.chapter.book.check(bg, self.chapter.number)
        return self.add("B_ABackgroundChangeNode", backgroundName=bg.name, backgroundId=bg.id, time=time,
                        cameraPosition=position, effectType=effect)

    def move(self, x, ratio=1.0):
        return self.add("B_BBackgroundMoveNode", xPos=x, speedRatio=ratio)

    def panorama(self, direction, end=0.0, ratio=1.0):
        return self.add("B_CBackgroundShowNode", direction=direction, speedRatio=ratio, endPoint=end)

    def art(self, art, time=2.0, effect="Blackout"):
        self.chapter.book.check(art, self.chapter.number)
        return self.add("B_DArtShowNode", artName=art.name, artId=art.id, time=time, effectType=effect)

    def effect_background(self, which="Blackout", time=2.0, effect="Blackout"):
        return self.add("B_ESetEffectBackgroundNode", time=time, effectType=effect, backgroundType=which)

    def fade(self, effect="Blackout", time=2.0, keep_ui=False):
        return self.add("E_AEffectBackgroundNode", time=time, effectType=effect, hideUI=keep_ui)

    def blur(self, on):
        return self.add("E_BBlurBackgroundNode", on=on)

    def special(self, effect, time=1.0):
        return self.add("E_CVisualEffectNode", time=time, effectType=effect)

    def react(self, text, reaction, icon="Happy", stat=0):
        return self.add("E_DReactionNPCNode", dialogLine=text, reactionType=reaction, reactionIcon=icon,
                        statId=stat)

    def advert(self, kind="OnlyAd"):
        return self.add("E_EAdvertisementNode", gameAdType=kind)

    def effect_sound(self, sound):
        return self.add("F_APlaySoundEffectNode", audioId=sound.id, audioName=sound.name)

    def ambience(self, sound=None):
        if sound is None:
            return self.add("F_BPlaySoundBackNode", stop=True)
        return self.add("F_BPlaySoundBackNode", audioId=sound.id, audioName=sound.name)

    def melody(self, sound):
        return self.add("F_CPlaySoundMelodyNode", audioId=sound.id, audioName=sound.name)

    def _answer_id(self):
        # replaced in add() by the stable id of the question
        return -1

    def _check_answers(self, answers):
        book, chapter = self.chapter.book, self.chapter.number
        for answer in answers:
            kind = answer["answerOptionType"]
            if kind in ("Free", "Ads"):
                assert answer["Price"] == 0
            elif kind == "InventoryCheck":
                book.check(book.items[answer["StatId"]], chapter)
            else:
                assert answer["Price"] > 0, answer
                if kind == "McStatCheck":
                    assert answer["StatId"] < len(book.stats)
                elif kind == "NpcStatCheck":
                    book.check(book.npcs[answer["StatId"]], chapter)
                elif kind == "CnpcStatCheck":
                    book.check(book.cnpcs[answer["StatId"]], chapter)

    def ask(self, text, answers, emotion="Normal", mono="NoMonologue", name=None):
        self._check_answers(answers)
        return self.add("C_AMcAnswerNode", name, dialogLine=text, answerId=self._answer_id(), Answers=answers,
                        emotion=emotion, monologueState=mono)

    def ask_timed(self, text, answers, picked, emotion="Normal", mono="NoMonologue"):
        self._check_answers(answers)
        assert 0 <= picked < len(answers)
        return self.add("C_BMcAnswerTimerNode", dialogLine=text, answerId=self._answer_id(), Answers=answers,
                        pickedAnswerId=picked, emotion=emotion, monologueState=mono)

    def ask_cycle(self, text, answers, picked, name, emotion="Normal"):
        self._check_answers(answers)
        return self.add("C_CCycleAnswerNode", name, dialogLine=text, answerId=self._answer_id(), Answers=answers,
                        emotion=emotion, pickedAnswer=picked)

    def ask_all(self, text, answers, name, emotion="Normal"):
        self._check_answers(answers)
        return self.add("C_DAllReadAnswerNode", name, dialogLine=text, answerId=self._answer_id(),
                        Answers=answers, emotion=emotion)

    def ask_rising(self, text, answers, picked, step, name, emotion="Normal"):
        self._check_answers(answers)
        return self.add("C_ERisingCycleAnswerNode", name, dialogLine=text, answerId=self._answer_id(),
                        Answers=answers, priceStep=step, emotion=emotion, pickedAnswer=picked)

    def teleport(self, cycle=None, read_all=None, rising=None):
        for target, kind in ((cycle, "C_CCycleAnswerNode"), (read_all, "C_DAllReadAnswerNode"),
                             (rising, "C_ERisingCycleAnswerNode")):
            assert target is None or (target.kind == kind and target.graph is self)
        return self.add("C_HTeleportToAnswerNode", cycleDialog=cycle.index if cycle else None,
                        readAllDialog=read_all.index if read_all else None,
                        risingDialog=rising.index if rising else None)

    def ask_npc(self, who, text, answers, emotion="Normal", left=False, mind=False, alt=None,
                mono="NoMonologue", dress=0, hair=0, accessory=0):
        self._check_answers(answers)
        self.chapter.book.check_npc(who, dress, hair, accessory, self.chapter.number)
        return self.add("C_INpcAnswerNode", dialogLine=text, answerId=self._answer_id(), Answers=answers,
                        npcName=who.name.ru, npcId=who.id, left=left, npcMind=mind, customized=who.customized,
                        altName=alt if alt else "", dressId=dress, hairId=hair, accessoryId=accessory,
                        emotion=emotion, monologueState=mono)

    def empty_answer(self, count=0):
        return self.add("H_IEmptyAnswerNode", answerId=self._answer_id(), answersCount=count)

    def trigger(self, trig, value):
        self.chapter.book.check(trig, self.chapter.number)
        return self.add("D_ATriggerSetNode", triggerId=trig.id, triggerName=trig.name, triggerValue=value)

    def trigger_branch(self, trig, values):
        self.chapter.book.check(trig, self.chapter.number)
        return self.add("D_BTriggerGetNode", Values=values, triggerId=trig.id, triggerName=trig.name)

    def trigger_forks(self, forks):
        values = []
        for fork in forks:
            conditions = []
            for trig, value in fork:
                self.chapter.book.check(trig, self.chapter.number)
                conditions.append({"idTrigger": trig.id, "nameTrigger": trig.name, "valueTrigger": value})
            values.append({"fork": conditions})
        return self.add("D_CComplexTriggerGet", Values=values)

    def outfit(self, item_type):
        return self.add("D_DOutfitCheckNode", itemType=item_type)

    def language(self, codes):
        return self.add("H_JLanguageShowNode", Values=codes)

    def _stat_target(self, who):
        book = self.chapter.book
        if isinstance(who, int):
            assert who < len(book.stats)
            return who, book.stats[who]["name"], "Hero"
        book.check(who, self.chapter.number)
        return who.id, who.name.ru, ("Cnpc" if who.customized else "Npc")

    def stat(self, who, value):
        sid, sname, stype = self._stat_target(who)
        return self.add("D_EStatChangeNode", statId=sid, statName=sname, statValue=value, statType=stype)

    def stat_check(self, who, value):
        sid, sname, stype = self._stat_target(who)
        return self.add("D_FStatCheckNode", statId=sid, statName=sname, statValue=value, statType=stype)

    def compare(self, *whos):
        options = []
        for who in whos:
            sid, sname, stype = self._stat_target(who)
            options.append({"statId": sid, "statName": sname, "statType": stype})
        return self.add("D_GCompareStatsNode", Values=options)

    def give(self, *offers):
        options = []
        for item, quantity in offers:
            self.chapter.book.check(item, self.chapter.number)
            assert quantity > 0
            options.append({"itemId": item.id, "itemName": item.name, "quantity": quantity})
        return self.add("D_HItemGiveNode", itemsGot=options)

    def take(self, item, count=1):
        self.chapter.book.check(item, self.chapter.number)
        return self.add("D_IItemTakeNode", itemId=item.id, itemName=item.name, itemValue=count)

    def item_check(self, item, quantity=1):
        self.chapter.book.check(item, self.chapter.number)
        return self.add("D_JItemCheckNode", itemId=item.id, itemName=item.name, quantity=quantity)

    def show_item(self, item):
        self.chapter.book.check(item, self.chapter.number)
        return self.add("D_KItemShowNode", itemId=item.id, itemName=item.name)

    def knowledge(self, entry, popup=True, open_entry=True, entries=()):
        self.chapter.book.check(entry, self.chapter.number)
        assert all(0 <= e < len(entry.additional) for e in entries)
        return self.add("D_LKnowledgeGiveNode", knowledgeId=entry.id, knowledgeName=entry.name, showPopUp=popup,
                        openEntry=open_entry, entryIds=list(entries))

    def customize(self, kind, section=0, section_name="", hair=False, dress=False, accessories=False,
                  additional=0, additional_name="everyday"):
        return self.add("G_ACustomisationMCNode", type=kind, hair=hair, dress=dress, accessories=accessories,
                        sectionId=section, sectionName=section_name, additionalId=additional,
                        additionalName=additional_name)

    def wear_event(self, kind, event, name):
        return self.add("G_BSetEventItemNode", type=kind, eventId=event, eventName=name)

    def wear_own(self, kind, event, name):
        return self.add("G_CSetPlayerItem", type=kind, eventId=event, eventName=name)

    def wardrobe_gift(self, category, index):
        return self.add("H_GWardrobeGiftNode", category=category, itemIndex=index)

    def finish(self, bg, bonus=4, position=0.0):
        self.chapter.book.check(bg, self.chapter.number)
        return self.add("H_BChapterFinishedNode", backgroundPosition=position, backgroundName=bg.name,
                        backgroundId=bg.id, completeBonus=bonus)

    def currency(self, kind, value):
        return self.add("H_CStatisticChangeValueNode", statisticType=kind, value=value)

    def setup(self, hide_name=False):
        return self.add("H_DPlayerSetUpNode", hideName=hide_name)

    def achievement(self, key, show=True):
        return self.add("H_FAchievementNode", showUI=show, achievementId=key)

    # -- the graph as written ------------------------------------------------------------------------------
    def _bridged_step(self, node):
        """The node the story goes on to through a node of a kind the game cannot play yet."""
        where = f"{self.chapter.book.id}{self.chapter.number}Rus{self.sub} node {node.index} {node.kind}"
        # the first port: "defaultExit" of a branch, "free" of an outfit check, the first item given
        port = (node.outputs() or [None])[0]
        targets = node.ports.get(port)
        assert targets, f"{where}: no port {port!r} to bridge by"
        return targets[0]

    def written(self):
        """The nodes as written: every connection that leads to a node of a kind outside PLAYABLE leads where
        that node would go on, and nodes the story then no longer reaches from the graph's start are left out
        (back navigation must never lead to a line the reader was not shown)."""
        if self._written is not None:
            return self._written
        assert all(n.kind in KINDS for n in self.nodes)
        through = {}

        def resolve(node):
            path = []
            while node.kind not in PLAYABLE and node.index not in through:
                assert node not in path, f"{self.chapter.book.id}{self.chapter.number}Rus{self.sub}: bridging " \
                                         f"loops through {[n.index for n in path]}"
                path.append(node)
                node = self._bridged_step(node)
            node = through.get(node.index, node)
            for passed in path:
                through[passed.index] = node
            return node

        copies = {}
        for n in self.nodes:
            if n.kind in PLAYABLE:
                copies[n.index] = Node(self, n.kind, n.index, n.fields, n.name)
        for n in self.nodes:
            # a node reference names a node of one kind: it cannot be bridged to another
            assert n.kind not in PLAYABLE or all(i in copies for i in refs(n)), \
                f"{n.kind} {n.index} plays, but a node it refers to does not"
        for n in self.nodes:
            if n.kind in PLAYABLE:
                for port, targets in n.ports.items():
                    out = copies[n.index].ports.setdefault(port, [])
                    for target in targets:
                        target = copies[resolve(target).index]
                        if target not in out:
                            out.append(target)
        first = self.nodes[0]
        assert first.kind in PLAYABLE and not KINDS[first.kind][3], f"{first.kind} cannot start a graph"
        reached, todo = set(), [first.index]
        while todo:
            index = todo.pop()
            if index not in reached:
                reached.add(index)
                todo += [t.index for targets in copies[index].ports.values() for t in targets]
                todo += refs(copies[index])
        self._written = [copies[n.index] for n in self.nodes if n.index in reached]
        return self._written

    # -- output --------------------------------------------------------------------------------------------
    def json(self):
        return {"formatVersion": 1, "nodes": [n.json() for n in self.written()]}


class Chapter:
    def __init__(self, book, number):
        self.book, self.number = book, number
        self.graphs = []
        self.lines = {}
        self.regular = {}
        self.node_texts = {}  # node index -> the texts of its own that are looked up by their own text

    def graph(self):
        g = Graph(self, len(self.graphs))
        self.graphs.append(g)
        return g

    def take_index(self, key):
        return ids.book(self.book.id).take(self.number, "node", key)

    def take_answer_id(self, key):
        return ids.book(self.book.id).take(self.number, "answer", key)

    def add_regular(self, text):
        known = self.regular.get(text.ru)
        assert known is None or (known.en, known.es) == (text.en, text.es), f"two translations of {text.ru!r}"
        self.regular[text.ru] = text

    def resolve_text(self, kind, fname, value, index):
        if isinstance(value, T):
            if fname == "dialogLine" and kind in INDEXED_TEXT:
                self.lines[index] = value
            else:
                self.add_regular(value)
                self.node_texts.setdefault(index, []).append(value.ru)
            return value.ru
        if fname == "Answers":
            out = []
            for answer in value:
                answer = dict(answer)
                text = answer["Text"]
                assert isinstance(text, T)
                self.add_regular(text)
                self.node_texts.setdefault(index, []).append(text.ru)
                answer["Text"] = text.ru
                out.append(answer)
            return out
        return value

    def translation(self):
        """The rows of the nodes as written."""
        written = {n.index for g in self.graphs for n in g.written()}
        used = {text for index in written for text in self.node_texts.get(index, [])}
        return {"translateLines": {str(i): t.line() for i, t in sorted(self.lines.items()) if i in written},
                "regularText": [t.line() for ru, t in self.regular.items() if ru in used]}

    # -- checks --------------------------------------------------------------------------------------------
    def validate(self):
        """Checks the chapter as authored and as written; returns the written nodes."""
        self._validate([g.nodes for g in self.graphs])
        written = [g.written() for g in self.graphs]
        self._validate(written)
        for graph_nodes in written:
            self._validate_playable(graph_nodes)
        return [n for graph_nodes in written for n in graph_nodes]

    def _validate_playable(self, graph_nodes):
        where = f"{self.book.id}{self.number}"
        by_index = {n.index: n for n in graph_nodes}
        assert all(n.kind in PLAYABLE for n in graph_nodes)
        # moving on takes a port's first connection (a teleport its node reference): from every node the story
        # must still reach an end
        steps = {n.index: [targets[0].index for targets in n.ports.values()] + refs(n) for n in graph_nodes}
        ends = {n.index for n in graph_nodes if n.kind in ENDS}
        changed = True
        while changed:
            changed = False
            for index, nexts in steps.items():
                if index not in ends and any(i in ends for i in nexts):
                    ends.add(index)
                    changed = True
        stuck = sorted(set(by_index) - ends)
        assert not stuck, f"{where}: the story never ends from nodes {stuck}"
        for n in graph_nodes:
            if n.kind in CHOICES:
                assert any(a["answerOptionType"] == "Free" for a in n.fields["Answers"]), \
                    f"{where} node {n.index}: no free answer, a reader without crystals, stats or items is stuck"

    def _validate(self, graphs):
        nodes = [n for graph_nodes in graphs for n in graph_nodes]
        indexes = [n.index for n in nodes]
        assert len(set(indexes)) == len(indexes)
        assert len(self.graphs) >= 2
        kinds = [[n.kind for n in graph_nodes] for graph_nodes in graphs]
        assert kinds[0].count("I_AStartNode") == 1 and nodes[0].kind == "I_AStartNode"
        for i, graph_kinds in enumerate(kinds):
            if i > 0:
                assert graph_kinds[0] == "I_CStartSubChapterNode"
            if i < len(kinds) - 1:
                assert "I_DEndSubChapterNode" in graph_kinds and "I_BEndNode" not in graph_kinds
            else:
                assert "I_BEndNode" in graph_kinds and "I_DEndSubChapterNode" not in graph_kinds
        answer_ids = [n.fields["answerId"] for n in nodes if n.kind in ANSWER_KINDS]
        assert len(set(answer_ids)) == len(answer_ids) and all(a >= 0 for a in answer_ids)
        assert all(a < self.book.answer_list_length for a in answer_ids), \
            f"{self.book.id}{self.number}: answer ids {sorted(answer_ids)} beyond the book's list of " \
            f"{self.book.answer_list_length}"
        for graph_nodes in graphs:
            members = {id(n) for n in graph_nodes}
            incoming = {}
            for n in graph_nodes:
                outputs = n.outputs()
                assert set(n.ports) <= set(outputs)
                for port in sorted(n.ports):
                    for target in n.ports[port]:
                        assert id(target) in members
                        incoming.setdefault(target.index, []).append(n)
                missing = [p for p in outputs if not n.ports.get(p)]
                assert not missing, f"{self.book.id}{self.number} node {n.index} {n.kind}: unconnected {missing}"
                for fname, ftype, _ in KINDS[n.kind][0]:
                    value = n.fields[fname]
                    if ftype.startswith("enum:"):
                        assert value in ENUMS[ftype[5:]], (n.kind, fname, value)
                if n.kind in INDEXED_TEXT and n.fields["dialogLine"]:
                    assert n.index in self.lines
            for n in graph_nodes:
                if n.kind in BACKABLE:
                    sources = incoming.get(n.index)
                    assert sources, f"{self.book.id}{self.number} node {n.index}: nothing to go back to"
                    assert sources[0].kind not in NOT_REPEATABLE, \
                        f"{self.book.id}{self.number} node {n.index}: back would repeat {sources[0].kind}"
