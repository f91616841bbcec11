/*
 * Moves figures every frame from the current state of other objects. navigasi_bintang splits its
 * work in two: button operations set the goal's angle at once, and update eases the component's
 * own object toward it. posisi_bumi and line_star copy world positions directly, without easing,
 * so they follow whatever moves their target or children.
 */
#include "lesson/sky.hpp"

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/line.hpp"

namespace antariksa {

void navigasi_bintang::describe(TypeBuilder<navigasi_bintang>& type) {
  type.summary("Turns a goal by 30 degrees per button press; its object follows it smoothly")
      .field("target", &navigasi_bintang::target)
      .op("next", &navigasi_bintang::next)
      .op("prev", &navigasi_bintang::prev)
      .lint([](const navigasi_bintang& self, std::vector<LintNote>& notes) {
        if (!self.target) notes.push_back({"target", "no goal object is set"});
      });
}

void navigasi_bintang::next() { turn_goal(30); }

void navigasi_bintang::prev() { turn_goal(-30); }

void navigasi_bintang::turn_goal(float degrees) {
  // The angle is counted even without a goal: two presses of next with none set leave 60, and a
  // third press with one set turns it to 90.
  rotasi += degrees;
  Object* goal = target.get();
  if (!goal) {
    report_mistake(*this, "has no goal object to turn");
    return;
  }
  // Sets the whole local rotation from the running angle, so any tilt or starting angle the goal
  // had is replaced at the first press.
  goal->set_local_rotation(Quat::euler({0, rotasi, 0}));
}

void navigasi_bintang::update() {
  const Object* goal = target.get();
  if (!goal) {
    no_target_.report(*this, "has no goal object to follow");
    return;
  }
  // Follows the goal's world rotation, so turns of the goal's parents count too. After one press
  // of 30 degrees the first frame covers about 3 degrees, the next about 2.7.
  object().set_rotation(nlerp(object().rotation(), goal->rotation(), 0.1f));
}

void posisi_bumi::describe(TypeBuilder<posisi_bumi>& type) {
  type.summary("Keeps its object at the world position of a target, such as a point on an orbit")
      .field("target", &posisi_bumi::target)
      .lint([](const posisi_bumi& self, std::vector<LintNote>& notes) {
        if (!self.target) notes.push_back({"target", "no target is set"});
      });
}

void posisi_bumi::update() {
  const Object* followed = target.get();
  if (!followed) {
    no_target_.report(*this, "has no target to follow");
    return;
  }
  object().set_position(followed->position());
}

void line_star::describe(TypeBuilder<line_star>& type) {
  type.summary("Draws its line between the world positions of its first two children")
      .lint([](const line_star& self, std::vector<LintNote>& notes) {
        const Line* line = self.object().get<Line>();
        if (!line) notes.push_back({"", "its object has no line"});
        // update stores world positions in the points and does not set world_space itself, so the
        // line must be declared that way.
        if (line && !line->world_space) {
          notes.push_back({"", "its line reads its points locally, so the ends miss the stars"});
        }
        if (self.object().child_count() < 2) {
          notes.push_back({"", "its object needs two children for the ends of the line"});
        }
      });
}

void line_star::update() {
  Line* line = object().get<Line>();
  if (!line || object().child_count() < 2) {
    mistake_.report(*this, line ? "its object needs two children for the ends of the line"
                                : "its object has no line");
    return;
  }
  // Only grows the list: points past the second stay as they are and remain part of the line.
  if (line->points.size() < 2) line->points.resize(2);
  // The order of the children decides the ends: child 0 goes to the first point, child 1 to the
  // second.
  line->points[0] = object().child(0)->position();
  line->points[1] = object().child(1)->position();
}

}  // namespace antariksa
