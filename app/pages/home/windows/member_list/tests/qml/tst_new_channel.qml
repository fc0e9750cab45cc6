// Creating channels over the demo service: the link check, the public body, the private step's choices kept
// across searches.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.MemberTest

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    KorvellaTestCase {
        name: "ChannelCreation"
        when: windowShown

        property string demo: ""

        function find(name) { return findChild(app, name) }
        function inWindow(name) {
            const walk = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === name && c.visible) return c
                    const inner = walk(c)
                    if (inner) return inner
                }
                return null
            }
            return walk(app.Window.window.contentItem)
        }
        function shown(name) {
            tryVerify(function() { return inWindow(name) !== null }, 10000, name)
            return inWindow(name)
        }
        function typeInto(item, text) {
            mouseClick(item)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function toastText() {
            return Toast.current ? (findChild(Toast.current, "toastText") || Toast.current).text : ""
        }
        function posts(path) { return MemberTest.requests().filter(r => r.indexOf("POST " + path + " ") === 0) }
        function bodyOf(request) { return JSON.parse(request.substring(request.indexOf(" {") + 1)) }
        function save(name, item) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(MemberTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }

        function initTestCase() {
            if (!MemberTest.signedIn()) {
                TestShell.routerHost.go("/mobile-login")
                tryVerify(function() { return find("loginPage") !== null }, 10000)
                wait(50)
                mouseClick(find("switchAccountKind"))
                typeInto(findChild(find("emailField"), "input"), "demo@korvella.local")
                typeInto(findChild(find("passwordField"), "input"), "demo-password")
                mouseClick(find("submitButton"))
            } else {
                TestShell.routerHost.go("/")
            }
            tryVerify(function() { return find("homePage") !== null }, 10000)
            demo = MemberTest.demoId("community")
        }
        function cleanup() {
            MemberTest.refuseOperation("", false)
            while (MemberTest.location().indexOf("/create-") >= 0 || MemberTest.location().indexOf("/Add-Members") >= 0)
                if (!MemberTest.popPage()) break
        }

        function test_a_linkChannelNeedsOneWholeAddress() {
            MemberTest.clearRequests()
            MemberTest.pushLocation("/create-channel?community-id=" + demo + "&open-created-channel=false")
            const page = shown("createChannelPage")
            const submit = findChild(page, "createChannelSubmit")
            verify(!submit.enabled, "no name, no channel")
            typeInto(findChild(page, "channelNameField").editor, "docs")
            tryVerify(function() { return submit.enabled }, 10000)
            mouseClick(findChild(page, "channelType_13"))
            tryCompare(page.form, "channelType", 13, 10000)
            for (const bad of ["example", "javascript:x", "https://a.b c", "https://a.b/https://c.d"]) {
                page.form.link = bad
                mouseClick(submit)
                tryVerify(function() { return toastText() === "Please enter a valid link" }, 10000, bad)
                compare(posts("/v1/channels").length, 0, bad)
            }
            page.form.link = "  https://a.b/x  "
            save("create_channel_link", page)
            MemberTest.holdAnswers(true)
            mouseClick(submit)
            tryVerify(function() { return posts("/v1/channels").length === 1 }, 10000)
            verify(submit.busy, "the button spins while the service answers")
            mouseClick(submit)
            MemberTest.holdAnswers(false)
            tryVerify(function() { return !submit.busy || inWindow("createChannelPage") === null }, 10000)
            compare(posts("/v1/channels").length, 1, "a press while busy sends nothing more")
            const sent = bodyOf(posts("/v1/channels")[0])
            compare(sent.link, "https://a.b/x")
            compare(sent.type, 13)
            compare(sent.community_id, demo)
            verify(sent.parent_id === null, "no category")
            verify(typeof sent.position === "number" && sent.position > 0, "after the text family")
            tryVerify(function() { return inWindow("createChannelPage") === null }, 10000)
        }

        function test_b_privateChoicesOutliveASearch() {
            MemberTest.clearRequests()
            MemberTest.pushLocation("/create-channel?community-id=" + demo + "&open-created-channel=false")
            const page = shown("createChannelPage")
            typeInto(findChild(page, "channelNameField").editor, "backstage")
            mouseClick(findChild(findChild(page, "privateChannelSwitch"), "switch"))
            tryCompare(findChild(page, "createChannelSubmit"), "label", "Next", 10000)
            mouseClick(findChild(page, "createChannelSubmit"))
            const picker = shown("addMembersAndRolesPage")
            tryVerify(function() { return picker.picker.roles.length > 0 && picker.picker.members.length > 0 }, 10000)
            const helpers = picker.picker.roles.find(r => r.name === "Helpers")
            const member = picker.picker.members[0]
            picker.picker.toggleRole(helpers.id)
            picker.picker.toggleMember(member.id)
            save("add_members_and_roles", picker)
            // A search that shows neither keeps both chosen.
            picker.picker.keyword = "zzz-nobody"
            tryVerify(function() { return !picker.picker.loading && picker.picker.members.length === 0 }, 10000)
            const create = findChild(picker, "addMembersCreate")
            MemberTest.holdAnswers(true)
            mouseClick(create)
            tryVerify(function() { return posts("/v1/channels").length === 1 }, 10000)
            verify(create.busy, "the button spins while the service answers")
            MemberTest.holdAnswers(false)
            const overwrites = bodyOf(posts("/v1/channels")[0]).permissions_overwrites
            verify(overwrites.some(o => o.id === demo && o.action_type === 0 && o.denys === 1024 && o.allows === 0), "everyone denied")
            verify(overwrites.some(o => o.id === helpers.id && o.action_type === 0 && o.allows === 1024), "Helpers")
            verify(overwrites.some(o => o.id === member.id && o.action_type === 1 && o.allows === 1024), "the member")
            // The service keeps them on the channel, so reading it back still shows it private.
            let channel = ""
            tryVerify(function() { channel = MemberTest.channelIdByName(demo, "backstage"); return channel !== "" }, 10000)
            const stored = JSON.parse(MemberTest.serviceChannel(channel)).overwrites
            compare(stored.length, 3)
            verify(stored.some(o => o.id === demo && !o.is_user && o.deny === "1024" && o.allow === "0"), "everyone denied")
            verify(stored.some(o => o.id === member.id && o.is_user && o.allow === "1024"), "the member")
            verify(stored.every(o => o.channel_id === channel), "each names the channel")
            tryVerify(function() { return MemberTest.hasOverwrite(channel, member.id) }, 10000, "the client holds them too")
        }
    }
}
